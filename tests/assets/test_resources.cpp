// The pictures built into the program are the committed files, byte for byte in their pixels.
#include <gtest/gtest.h>

#include <QImage>

#include "picture_strip.h"  // links the library that carries the resources

namespace {

TEST(Resources, BuiltInPicturesAreTheCommittedOnes) {
  for (const char* name : {"haipic.png", "frame_h.png", "frame_v.png", "icon.png", "haipic@2x.png",
                           "frame_h@2x.png", "frame_v@2x.png", "haipic@3x.png", "frame_h@3x.png",
                           "frame_v@3x.png", "haipic@4x.png", "frame_h@4x.png", "frame_v@4x.png"}) {
    const QImage built(QStringLiteral(":/assets/") + name);
    const QImage committed(QStringLiteral(PORUNE_SOURCE_DIR "/assets/") + name);
    ASSERT_FALSE(built.isNull()) << name;
    EXPECT_EQ(built, committed) << name;
  }
}

}  // namespace
