#pragma once
// What the model needs to know of the media files that sound and video items hold: how long
// a sound plays, and the frames, rate and size of a video. The readers of these formats live
// with the movie writers, which the model must not depend on; the publishing side installs
// them here when the program starts. Until it does, every sound lasts 0 seconds and no video
// can be read.
//
// Readers are called on the GUI thread only, like the rest of the model.

#include "toolbox/Seam.h"

#include <functional>

// A video file as the video item uses it.
struct SLuVideoFileInfo {
    int frames = 0;  // the number of video frames
    int width = 0;   // in pixels
    int height = 0;
    float frameRate = 0;  // frames per second
};

// The duration in seconds of a WAV or MP3 file held in memory.
using LuSoundTimeReader = std::function<double(const unsigned char* bytes, int length)>;
// Fills the info and answers true when the bytes are an FLV video it can read; false
// otherwise.
using LuVideoInfoReader = std::function<bool(const unsigned char* bytes, int length, SLuVideoFileInfo* info)>;

// Install a reader; an empty function restores the default. Each returns the reader it
// replaces (empty when that was the default), so a caller can put it back.
LuSoundTimeReader SetLuSoundTimeReader(LuSoundTimeReader reader);
LuVideoInfoReader SetLuVideoInfoReader(LuVideoInfoReader reader);
// Each installs its reader for a scope and puts the previous one back at its end.
using CScopedSoundTimeReader = lulib::TScopedSeam<LuSoundTimeReader, &SetLuSoundTimeReader>;
using CScopedVideoInfoReader = lulib::TScopedSeam<LuVideoInfoReader, &SetLuVideoInfoReader>;

// The installed reader's answer. A sound time that is not a finite number of at least 0
// (what a reader might make of a damaged file) counts as 0, so that it never turns into a
// frame count beyond reason.
double ReadLuSoundTime(const unsigned char* bytes, int length);
// Whether a sound time reader is installed: without one every sound measures 0, which is not
// worth keeping beside the bytes.
bool HasLuSoundTimeReader();
// The info changes only when the reader succeeds; a reader that fails halfway leaves nothing
// of its work behind.
bool ReadLuVideoInfo(const unsigned char* bytes, int length, SLuVideoFileInfo* info);
