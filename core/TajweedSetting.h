#pragma once
// The user's choice of the tajweed colours: "Tajweed=1" in the per-user Lumaqi.conf.
// Off when the file has no such line or a bad one: the text looks as it always did.

namespace lumaqi {

class TUserSettings;

bool ReadTajweed(const TUserSettings& settings);
// The same from the user's settings folder; off when the file cannot be read.
bool ReadUserTajweed();
// Writes Tajweed= into the user's Lumaqi.conf; throws lumaqi::Exception naming the file.
void SaveUserTajweed(bool on);

}  // namespace lumaqi
