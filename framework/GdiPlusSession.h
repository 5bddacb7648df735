#pragma once
// The drawing back end is started once when the application object is built and shut down
// when it is destroyed.

void StartupGdiPlus();
void ShutdownGdiPlus();
