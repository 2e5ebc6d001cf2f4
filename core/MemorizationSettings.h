#pragma once
// Where the memorization aids are set: the program folder's Lumaqi.conf holds
// the system default (VerseRepeat, VersePauseMs; a bad value refuses the
// start), and the user's own Lumaqi.conf overrides it key by key:
//   VerseRepeat=N      1..99
//   VersePauseMs=M     0..60000
//   PauseAsVerse=0|1   the silence lasts as long as the verse
//   Speed=0.5|0.75|1|1.25|1.5|1.75|2
//   RangeFrom=S:V, RangeTo=S:V   a range of verses of surah S (both or neither)
//   RangeRepeat=K      1..99, 0 without end
// A bad value of the user's file is reported with the file, key and value, and
// that key keeps the default.
#include <string>

#include "core/Memorization.h"
#include "platform/base/UserSettings.h"

namespace lumaqi {

// VerseRepeat and VersePauseMs from appFolder's Lumaqi.conf; an absent or empty
// value takes the default. A value that is not a whole number in range throws
// lumaqi::Exception naming the file and the key.
TMemorizationSettings ReadRecitationSettings(const std::string& appFolder);

// The defaults given, overridden by the user's values.
TMemorizationSettings ApplyUserMemorization(TMemorizationSettings defaults, const TUserSettings& user);
// The program folder's settings overridden by the user's file under
// GetUserConfigFolder(). A user file that cannot be read is reported on stderr
// and leaves the program folder's settings.
TMemorizationSettings ReadMemorizationSettings(const std::string& appFolder);

// Every memorization key into the user's settings; a range that is not set is removed.
void StoreMemorization(const TMemorizationSettings& settings, TUserSettings& user);
// The same into the user's file under GetUserConfigFolder(), written
// atomically. Throws lumaqi::Exception naming the file when it cannot.
void SaveMemorizationSettings(const TMemorizationSettings& settings);

// "S:V" of a verse index, as the file writes it.
std::string VerseReference(int verse);
// 0.75 -> "0.75", 1 -> "1".
std::string SpeedText(double speed);

}  // namespace lumaqi
