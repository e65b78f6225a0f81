/*
 * Turns colours into hexadecimal text, merges them channel by channel, builds them from vectors or
 * grey levels, and holds a palette of constants. Selected and SelectiveSet work as a pair: the
 * first makes a mask with -1 in the channels to leave alone, and the second lays that mask over
 * another colour. For example, the mask from Selected(c, 1, 0, 0, 0) laid over a base replaces its
 * red and keeps its green, blue and alpha. The palette is fixed at compile time, so it needs no
 * set-up before use.
 */
#pragma once

#include <string>

#include "engine/base/color.h"

namespace zun::Colors {

/// Upper-case "AARRGGBB", or "RRGGBB" without `alpha`. Channels are clamped and truncated.
std::string ToHex(engine::Color c, bool alpha = true);
// Both overloads include alpha by default, so a caller that wants six digits has to pass false.
std::string ToHex(engine::Rgba8 color, bool alpha = true);

/// A mask for SelectiveSet: the channels whose selectors are above 0, and -1 for the others.
engine::Color Selected(engine::Color color, int r, int g, int b, int a);
/// `color` with those channels of `v` that are not negative.
engine::Color SelectiveSet(engine::Color color, engine::Color v);

// The vector has no fourth component, so alpha is fixed at 1 and the result is opaque.
constexpr engine::Color From(engine::Vec3 c) { return {c.x, c.y, c.z, 1}; }
// One level fills red, green and blue, which gives a grey: From(0.5f, 1) is an opaque mid grey.
constexpr engine::Color From(float v, float alpha) { return {v, v, v, alpha}; }
/// The alpha is `v` too.
constexpr engine::Color From(float v) { return From(v, v); }

// The named colours of CSS, to two decimals.
inline constexpr engine::Color cAliceBlue{0.94f, 0.97f, 1};
// Each channel is the CSS byte divided by 255 and rounded: 250, 235, 215 become 0.98, 0.92, 0.84.
// Alpha is not listed in these constants, so engine::Color supplies it.
inline constexpr engine::Color cAntiqueWhite{0.98f, 0.92f, 0.84f};
// Equal to cCyan, as in CSS, so the two cannot be told apart by value.
inline constexpr engine::Color cAqua{0, 1, 1};
inline constexpr engine::Color cAquamarine{0.5f, 1, 0.83f};
inline constexpr engine::Color cAzure{0.94f, 1, 1};
inline constexpr engine::Color cBeige{0.96f, 0.96f, 0.86f};
inline constexpr engine::Color cBisque{1, 0.89f, 0.77f};
inline constexpr engine::Color cBlack{0, 0, 0};
inline constexpr engine::Color cBlanchedAlmond{1, 0.92f, 0.8f};
inline constexpr engine::Color cBlue{0, 0, 1};
inline constexpr engine::Color cBlueViolet{0.54f, 0.17f, 0.89f};
inline constexpr engine::Color cBrown{0.65f, 0.16f, 0.16f};
inline constexpr engine::Color cBurlyWood{0.87f, 0.72f, 0.53f};
inline constexpr engine::Color cCadetBlue{0.37f, 0.62f, 0.63f};
// CSS has 127 for this red and 128 for the channels of cGray. Both round to 0.5, so the palette
// does not keep such one-step differences.
inline constexpr engine::Color cChartreuse{0.5f, 1, 0};
inline constexpr engine::Color cChocolate{0.82f, 0.41f, 0.12f};
inline constexpr engine::Color cCoral{1, 0.5f, 0.31f};
inline constexpr engine::Color cCornflowerBlue{0.39f, 0.58f, 0.93f};
inline constexpr engine::Color cCornsilk{1, 0.97f, 0.86f};
inline constexpr engine::Color cCrimson{0.86f, 0.08f, 0.24f};
inline constexpr engine::Color cCyan{0, 1, 1};
inline constexpr engine::Color cDarkBlue{0, 0, 0.55f};
inline constexpr engine::Color cDarkCyan{0, 0.55f, 0.55f};
inline constexpr engine::Color cDarkGoldenRod{0.72f, 0.53f, 0.04f};
// Lighter than cGray despite the name, as in CSS: 0.66 against 0.5. From dark to light the neutral
// greys run cDimGray, cGray, cDarkGray, cSilver, cLightGray, cGainsboro, cWhiteSmoke.
inline constexpr engine::Color cDarkGray{0.66f, 0.66f, 0.66f};
inline constexpr engine::Color cDarkGreen{0, 0.39f, 0};
inline constexpr engine::Color cDarkKhaki{0.74f, 0.72f, 0.42f};
inline constexpr engine::Color cDarkMagenta{0.55f, 0, 0.55f};
inline constexpr engine::Color cDarkOliveGreen{0.33f, 0.42f, 0.18f};
inline constexpr engine::Color cDarkOrange{1, 0.55f, 0};
inline constexpr engine::Color cDarkOrchid{0.6f, 0.2f, 0.8f};
inline constexpr engine::Color cDarkRed{0.55f, 0, 0};
inline constexpr engine::Color cDarkSalmon{0.91f, 0.59f, 0.48f};
inline constexpr engine::Color cDarkSeaGreen{0.56f, 0.74f, 0.56f};
inline constexpr engine::Color cDarkSlateBlue{0.28f, 0.24f, 0.55f};
inline constexpr engine::Color cDarkSlateGray{0.18f, 0.31f, 0.31f};
inline constexpr engine::Color cDarkTurquoise{0, 0.81f, 0.82f};
inline constexpr engine::Color cDarkViolet{0.58f, 0, 0.83f};
inline constexpr engine::Color cDeepPink{1, 0.08f, 0.58f};
inline constexpr engine::Color cDeepSkyBlue{0, 0.75f, 1};
inline constexpr engine::Color cDimGray{0.41f, 0.41f, 0.41f};
inline constexpr engine::Color cDodgerBlue{0.12f, 0.56f, 1};
inline constexpr engine::Color cFireBrick{0.7f, 0.13f, 0.13f};
inline constexpr engine::Color cFloralWhite{1, 0.98f, 0.94f};
inline constexpr engine::Color cForestGreen{0.13f, 0.55f, 0.13f};
// The same value as cMagenta, under the other CSS name.
inline constexpr engine::Color cFuchsia{1, 0, 1};
inline constexpr engine::Color cGainsboro{0.86f, 0.86f, 0.86f};
inline constexpr engine::Color cGhostWhite{0.97f, 0.97f, 1};
inline constexpr engine::Color cGold{1, 0.84f, 0};
inline constexpr engine::Color cGoldenRod{0.85f, 0.65f, 0.13f};
// CSS has 128 here, and 128 / 255 is about 0.502, so the stored 0.5 is slightly below the exact
// level.
inline constexpr engine::Color cGray{0.5f, 0.5f, 0.5f};
// Green at half strength, following CSS. Code that wants the full green channel needs cLime.
inline constexpr engine::Color cGreen{0, 0.5f, 0};
inline constexpr engine::Color cGreenYellow{0.68f, 1, 0.18f};
inline constexpr engine::Color cHoneyDew{0.94f, 1, 0.94f};
inline constexpr engine::Color cHotPink{1, 0.41f, 0.71f};
inline constexpr engine::Color cIndianRed{0.8f, 0.36f, 0.36f};
inline constexpr engine::Color cIndigo{0.29f, 0, 0.51f};
inline constexpr engine::Color cIvory{1, 1, 0.94f};
inline constexpr engine::Color cKhaki{0.94f, 0.9f, 0.55f};
inline constexpr engine::Color cLavender{0.9f, 0.9f, 0.98f};
inline constexpr engine::Color cLavenderBlush{1, 0.94f, 0.96f};
inline constexpr engine::Color cLawnGreen{0.49f, 0.99f, 0};
inline constexpr engine::Color cLemonChiffon{1, 0.98f, 0.8f};
inline constexpr engine::Color cLightBlue{0.68f, 0.85f, 0.9f};
inline constexpr engine::Color cLightCoral{0.94f, 0.5f, 0.5f};
inline constexpr engine::Color cLightCyan{0.88f, 1, 1};
inline constexpr engine::Color cLightGoldenRodYellow{0.98f, 0.98f, 0.82f};
inline constexpr engine::Color cLightGray{0.83f, 0.83f, 0.83f};
inline constexpr engine::Color cLightGreen{0.56f, 0.93f, 0.56f};
inline constexpr engine::Color cLightPink{1, 0.71f, 0.76f};
inline constexpr engine::Color cLightSalmon{1, 0.63f, 0.48f};
inline constexpr engine::Color cLightSeaGreen{0.13f, 0.7f, 0.67f};
inline constexpr engine::Color cLightSkyBlue{0.53f, 0.81f, 0.98f};
inline constexpr engine::Color cLightSlateGray{0.47f, 0.53f, 0.6f};
inline constexpr engine::Color cLightSteelBlue{0.69f, 0.77f, 0.87f};
inline constexpr engine::Color cLightYellow{1, 1, 0.88f};
// The pure green primary, the counterpart of cRed and cBlue.
inline constexpr engine::Color cLime{0, 1, 0};
inline constexpr engine::Color cLimeGreen{0.2f, 0.8f, 0.2f};
inline constexpr engine::Color cLinen{0.98f, 0.94f, 0.9f};
inline constexpr engine::Color cMagenta{1, 0, 1};
// Red at half strength, which makes it a little darker than cDarkRed at 0.55.
inline constexpr engine::Color cMaroon{0.5f, 0, 0};
inline constexpr engine::Color cMediumAquaMarine{0.4f, 0.8f, 0.67f};
inline constexpr engine::Color cMediumBlue{0, 0, 0.8f};
inline constexpr engine::Color cMediumOrchid{0.73f, 0.33f, 0.83f};
inline constexpr engine::Color cMediumPurple{0.58f, 0.44f, 0.86f};
inline constexpr engine::Color cMediumSeaGreen{0.24f, 0.7f, 0.44f};
inline constexpr engine::Color cMediumSlateBlue{0.48f, 0.41f, 0.93f};
inline constexpr engine::Color cMediumSpringGreen{0, 0.98f, 0.6f};
inline constexpr engine::Color cMediumTurquoise{0.28f, 0.82f, 0.8f};
inline constexpr engine::Color cMediumVioletRed{0.78f, 0.08f, 0.52f};
inline constexpr engine::Color cMidnightBlue{0.1f, 0.1f, 0.44f};
inline constexpr engine::Color cMintCream{0.96f, 1, 0.98f};
inline constexpr engine::Color cMistyRose{1, 0.89f, 0.88f};
inline constexpr engine::Color cMoccasin{1, 0.89f, 0.71f};
inline constexpr engine::Color cNavajoWhite{1, 0.87f, 0.68f};
// Blue at half strength, a little darker than cDarkBlue at 0.55.
inline constexpr engine::Color cNavy{0, 0, 0.5f};
inline constexpr engine::Color cOldLace{0.99f, 0.96f, 0.9f};
// cYellow at half strength, in the way that cTeal is half of cCyan and cPurple half of cMagenta.
inline constexpr engine::Color cOlive{0.5f, 0.5f, 0};
inline constexpr engine::Color cOliveDrab{0.42f, 0.56f, 0.14f};
inline constexpr engine::Color cOrange{1, 0.65f, 0};
inline constexpr engine::Color cOrangeRed{1, 0.27f, 0};
inline constexpr engine::Color cOrchid{0.85f, 0.44f, 0.84f};
inline constexpr engine::Color cPaleGoldenRod{0.93f, 0.91f, 0.67f};
inline constexpr engine::Color cPaleGreen{0.6f, 0.98f, 0.6f};
inline constexpr engine::Color cPaleTurquoise{0.69f, 0.93f, 0.93f};
inline constexpr engine::Color cPaleVioletRed{0.86f, 0.44f, 0.58f};
inline constexpr engine::Color cPapayaWhip{1, 0.94f, 0.84f};
inline constexpr engine::Color cPeachPuff{1, 0.85f, 0.73f};
inline constexpr engine::Color cPeru{0.8f, 0.52f, 0.25f};
inline constexpr engine::Color cPink{1, 0.75f, 0.8f};
inline constexpr engine::Color cPlum{0.87f, 0.63f, 0.87f};
inline constexpr engine::Color cPowderBlue{0.69f, 0.88f, 0.9f};
inline constexpr engine::Color cPurple{0.5f, 0, 0.5f};
// The CSS bytes 102, 51, 153 are exact multiples of a fifth of 255, so here the two decimals lose
// nothing beyond float precision.
inline constexpr engine::Color cRebeccaPurple{0.4f, 0.2f, 0.6f};
inline constexpr engine::Color cRed{1, 0, 0};
inline constexpr engine::Color cRosyBrown{0.74f, 0.56f, 0.56f};
inline constexpr engine::Color cRoyalBlue{0.25f, 0.41f, 0.88f};
inline constexpr engine::Color cSaddleBrown{0.55f, 0.27f, 0.07f};
inline constexpr engine::Color cSalmon{0.98f, 0.5f, 0.45f};
inline constexpr engine::Color cSandyBrown{0.96f, 0.64f, 0.38f};
inline constexpr engine::Color cSeaGreen{0.18f, 0.55f, 0.34f};
inline constexpr engine::Color cSeaShell{1, 0.96f, 0.93f};
inline constexpr engine::Color cSienna{0.63f, 0.32f, 0.18f};
// From 192 / 255, about 0.753. It lies between cDarkGray and cLightGray.
inline constexpr engine::Color cSilver{0.75f, 0.75f, 0.75f};
inline constexpr engine::Color cSkyBlue{0.53f, 0.81f, 0.92f};
inline constexpr engine::Color cSlateBlue{0.42f, 0.35f, 0.8f};
inline constexpr engine::Color cSlateGray{0.44f, 0.5f, 0.56f};
inline constexpr engine::Color cSnow{1, 0.98f, 0.98f};
inline constexpr engine::Color cSpringGreen{0, 1, 0.5f};
inline constexpr engine::Color cSteelBlue{0.27f, 0.51f, 0.71f};
inline constexpr engine::Color cTan{0.82f, 0.71f, 0.55f};
// Slightly darker than cDarkCyan, which has 0.55 in the same two channels.
inline constexpr engine::Color cTeal{0, 0.5f, 0.5f};
inline constexpr engine::Color cThistle{0.85f, 0.75f, 0.85f};
inline constexpr engine::Color cTomato{1, 0.39f, 0.28f};
inline constexpr engine::Color cTurquoise{0.25f, 0.88f, 0.82f};
inline constexpr engine::Color cViolet{0.93f, 0.51f, 0.93f};
inline constexpr engine::Color cWheat{0.96f, 0.87f, 0.7f};
inline constexpr engine::Color cWhite{1, 1, 1};
inline constexpr engine::Color cWhiteSmoke{0.96f, 0.96f, 0.96f};
inline constexpr engine::Color cYellow{1, 1, 0};
// The darker of the two similar names; see cGreenYellow. The CSS bytes 154, 205, 50 round to these
// values.
inline constexpr engine::Color cYellowGreen{0.6f, 0.8f, 0.2f};

}  // namespace zun::Colors
