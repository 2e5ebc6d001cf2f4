#pragma once
// Which recitation the player recites: the archive's own, or one installed for
// the user (core/UserRecitations.h). The user's choice is remembered as
// "Recitation=NAME" in the per-user Lumaqi.conf; absent or empty is the
// archive's own.
//
// Using a recitation replaces the data store's SegmentLines, RecitationName and
// RecitationFolder together; when it fails they stay as they were. The caller
// stops a running recitation first.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumaqi {

inline constexpr const char* kRecitationSetting = "Recitation";
// What the state line of lumaqi-shot says for the archive's own recitation.
inline constexpr const char* kBuiltInRecitationWord = "built-in";

// Every recitation the player offers, by name: "" (the archive's own) first,
// then the installed ones in their order.
std::vector<std::string> OfferedRecitations();

// The recitation in use as the user reads it, in UTF-8: its own name, or the
// interface text for the archive's own.
std::string RecitationDisplayName();

// Makes the named recitation ("" the archive's own) the one in use; the verses
// it lacks (empty lines) take the archive's own lines. Throws
// lumaqi::Exception naming the recitation when it is not installed, when its
// description has no name, or when its segment table cannot be read, has not
// one line per carried verse, has no verse with audio, or has a line that does
// not parse or names audio outside the recitation's folder (with the file and the line).
void UseRecitation(const std::string& name);

// UseRecitation; when that fails the archive's own is used instead, and the
// answer is the message to show, which names the recitation and the problem.
std::optional<std::string> UseRecitationOrBuiltIn(const std::string& name);

// The recitation remembered for the user, used as UseRecitationOrBuiltIn does.
// A settings file that cannot be read is reported the same way.
std::optional<std::string> UseRememberedRecitation();

// Writes the recitation in use into the user's settings.
void RememberRecitation();

// The button and its key: uses and remembers the next recitation of
// OfferedRecitations after the one in use, round to the first. One that fails
// is reported through showMessage and passed over.
void ChooseNextRecitation(const std::function<void(const std::string&)>& showMessage);

}  // namespace lumaqi
