// Every word the player reads and the face it is set in, written once for every edition.
// Texts are UTF-8.
#pragma once

namespace porune::texts {

inline constexpr char kGameName[] = "ポルネ";
// The start-up error box, before the sound service's own message about the file.
inline constexpr char kSoundOpenFailed[] = "効果音のファイルを開けません。";
// The web edition's start-up error, when a picture of the board cannot be fetched.
inline constexpr char kPictureOpenFailed[] = "画像のファイルを開けません。";

inline constexpr char kGiveup[] = "ギブアップ";
inline constexpr char kHint[] = "ヒント";

// The face asked for first, and the stand-ins tried after it.
inline constexpr char kFontFace[] = "ＭＳ Ｐゴシック";
inline constexpr char kFontStandIn[] = "IPAPGothic";
inline constexpr char kFontStandIn2[] = "IPAGothic";

// The hint dialog, named for the menu item that opens it.
inline constexpr const auto& kHintCaption = kHint;
inline constexpr char kAcross[] = "横";
inline constexpr char kDown[] = "縦";
inline constexpr char kOk[] = "OK";

// The no-moves dialog.
inline constexpr const auto& kOverCaption = kGameName;
inline constexpr char kNoMoves[] = "手詰まりです";
inline constexpr char kOnceMore[] = "もう１回";
inline constexpr char kQuit[] = "終了";

}  // namespace porune::texts
