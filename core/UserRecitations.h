#pragma once
// Recitations installed for the user by `lumaqi-import --name`: one folder each
// under the user's data folder, "recitations/<safe name>/", holding
//   Recitation.conf  name=, source=, date=, verses=, files= lines (UTF-8), and
//                    missing= with the surahs it lacks ("80,81") when it lacks any;
//   Segment.qtx      the segment table in the archive entry's own text form,
//                    one line per carried verse, its audio names relative to
//                    this folder; the line of a verse it lacks is empty, and
//                    the player recites that verse with the archive's own;
//   the audio files it names.
// The program folder's archive keeps the built-in recitation; these come beside it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace lumaqi {

struct TInstalledRecitation {
  std::string Name;     // as the user gave it to the importer; the folder's name when the description lost it
  std::string Folder;   // absolute, with a trailing "/"
  std::string Problem;  // why it cannot be used, naming the file; empty when nothing is known against it
};

inline constexpr const char* kRecitationDescriptionFile = "Recitation.conf";
inline constexpr const char* kRecitationSegmentFile = "Segment.qtx";
// Word timings of every verse take a few hundred kilobytes.
inline constexpr std::size_t kRecitationSegmentLimit = 16 << 20;

// userDataFolder + "recitations/".
std::string InstalledRecitationsFolder(const std::string& userDataFolder);

// A folder name for a recitation's name: ASCII letters and digits kept (lower
// case), every other run of characters one "-", none at either end; "" when
// nothing is left, which callers refuse.
std::string RecitationFolderName(const std::string& name);

// Every folder under InstalledRecitationsFolder with a description, sorted by
// name, then folder; folders without one (a half-removed or foreign folder, a
// staging folder of the importer) are skipped. A description without a name
// and one that cannot be read (a pipe, a device, a file too large) are listed
// under the folder's name with their Problem, so the user learns why the
// recitation cannot be used.
std::vector<TInstalledRecitation> ListInstalledRecitations(const std::string& userDataFolder);

// The installed recitation of that name (case ignored), or nothing. A name
// that several folders give (a backup copy) throws lumaqi::Exception naming
// them all, so nothing is used or removed on a guess. A nameless
// one is found by its folder name, the folder that the name gives, so the
// recitation the user chose is reported by what is wrong with it and can be
// removed or installed again.
std::optional<TInstalledRecitation> FindInstalledRecitation(const std::string& userDataFolder,
                                                            const std::string& name);

}  // namespace lumaqi
