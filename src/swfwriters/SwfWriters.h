#pragma once
// Start-up of the SWF writers: installs the media readers the document model asks through its
// seam (the playing time of sound items). The application calls it once when it starts; no
// static object does it, so tests that need sound lengths call it themselves.

void StartSwfWriters();
