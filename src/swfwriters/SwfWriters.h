#pragma once
// Start-up of the SWF writers: installs the media readers the document model asks through its
// seam (the playing time of sound items; the frames, rate and size of video items). The
// application calls it once when it starts; no static object does it, so tests that need
// sound lengths or video sizes call it themselves.

void StartSwfWriters();
