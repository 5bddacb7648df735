#pragma once
#define IDB_DEMO_STRIP 3001
