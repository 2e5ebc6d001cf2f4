#pragma once
// The product's order of surahs: 1, 114, 113, ..., 79, 78, then 1 again. The
// next and previous surah buttons and continuous recitation all walk it.
namespace lumaqi {

// The surah after `surah` in the cycle; 0 for a surah the cycle does not hold.
constexpr int NextSurahInCycle(int surah) {
  if (surah == 1) return 114;
  if (surah == 78) return 1;
  if (surah >= 79 && surah <= 114) return surah - 1;
  return 0;
}

// The surah before `surah` in the cycle; 0 for a surah the cycle does not hold.
constexpr int PrevSurahInCycle(int surah) {
  if (surah == 1) return 78;
  if (surah == 114) return 1;
  if (surah >= 78 && surah <= 113) return surah + 1;
  return 0;
}

}  // namespace lumaqi
