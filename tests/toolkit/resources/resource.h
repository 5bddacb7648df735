#pragma once
#define IDB_STANDARD_COLOURS 2001
