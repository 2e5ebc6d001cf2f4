#pragma once
// Decodes an audio file on a worker thread while the calling thread's event
// loop goes on, so a long file does not freeze the window: it repaints, its
// timers run and a request to quit is answered. Input and the events of the
// caller's own timers arrive during the wait too; the caller keeps what they
// start from re-entering it.
#include <functional>
#include <stop_token>
#include <string>

#include "platform/audio/DecodedAudio.h"

namespace lumaqi {

using TAudioDecoder = std::function<TDecodedAudio(const std::string& fileName, std::stop_token stop)>;

// The decoded file, or the decoder's Exception. When the program quits during
// the wait, the decoder is asked to stop and its Exception comes back. Without
// an application object there is no event loop to keep, and the file is
// decoded on the calling thread.
TDecodedAudio DecodeInBackground(const std::string& fileName, const TAudioDecoder& decode = TDecodedAudio::Load);

}  // namespace lumaqi
