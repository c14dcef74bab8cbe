// porune_assetgen OUTPUT-ROOT: writes every picture and sound of the game into OUTPUT-ROOT/assets
// and the contact sheets into OUTPUT-ROOT/docs. Run it on the offscreen platform:
//   QT_QPA_PLATFORM=offscreen build/bin/porune_assetgen .
// Inputs: the IPA Mincho and IPA Gothic faces (Debian fonts-ipafont-mincho, fonts-ipafont-gothic).
#include <sndfile.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "assets.h"

namespace {

using namespace porune::art;

void Check(bool ok, const QString& what) {
  if (!ok) throw std::runtime_error(("cannot write " + what).toStdString());
}

void SavePng(const QImage& img, const QString& path) {
  Check(img.save(path, "PNG"), path);
}

void SaveWav(const std::vector<std::int16_t>& pcm, const QString& path) {
  SF_INFO info{};
  info.samplerate = kSoundRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  const QByteArray name = QFile::encodeName(path);
  SNDFILE* f = sf_open(name.constData(), SFM_WRITE, &info);
  if (f == nullptr) throw std::runtime_error(path.toStdString() + ": " + sf_strerror(nullptr));
  sf_command(f, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
  const sf_count_t n = static_cast<sf_count_t>(pcm.size());
  const bool ok = sf_write_short(f, pcm.data(), n) == n;
  sf_close(f);
  Check(ok, path);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT-ROOT\n", argv[0]);
    return 2;
  }
  try {
    const QDir root(QString::fromLocal8Bit(argv[1]));
    Check(root.mkpath("assets") && root.mkpath("docs"), root.path());
    const QString assets = root.filePath("assets/"), docs = root.filePath("docs/");
    const Fonts fonts = LoadFonts();

    // The board's pictures at 1x and at the larger scales of denser screens ("@2x" names and so
    // on): every density up to 6x finds a drawing at least as large as it shows (frontend/art.h).
    // The list is the game's kDrawnScales (frontend/art.h), which tests/assets holds it to.
    for (int scale : {1, 2, 3, 4, 6}) {
      auto name = [scale](const char* stem) {
        return QString(stem) + (scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale)) +
               ".png";
      };
      const QImage tiles = TileStrip(fonts, scale);
      const QImage frameH = FrameStripH(scale), frameV = FrameStripV(scale);
      SavePng(tiles, assets + name("haipic"));
      SavePng(frameH, assets + name("frame_h"));
      SavePng(frameV, assets + name("frame_v"));
      SavePng(ContactSheet(tiles, frameH, frameV, fonts, scale), docs + name("contact-sheet"));
    }
    const QImage icon = Icon();
    SavePng(icon, assets + "icon.png");
    for (int size : {48, 64, 128, 256, 512}) {
      SavePng(IconAt(size), assets + QStringLiteral("icon-%1.png").arg(size));
    }
    SavePng(MaskableIconAt(512), assets + "icon-maskable-512.png");
    QFile ico(assets + "icon.ico");
    Check(ico.open(QIODevice::WriteOnly) && ico.write(IconFile(icon)) > 0, ico.fileName());
    ico.close();
    SaveWav(OkSound(), assets + "ok.wav");
    SaveWav(BadSound(), assets + "bad.wav");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "porune_assetgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
