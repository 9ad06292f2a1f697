// The mixer strips keep one size, whatever names they show, and show a long name cut with the
// whole of it in the tooltip.

#include "common/channel_mixer.h"
#include "common/elided_label.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<QRect> geometries(const QWidget& top) {
  std::vector<QRect> rects;
  for (const QWidget* child : top.findChildren<QWidget*>()) {
    if (child->isVisible()) rects.emplace_back(child->mapTo(&top, QPoint(0, 0)), child->size());
  }
  return rects;
}

struct DesignCase {
  const char* name;
  common::ChannelStripDesign design;
};

class ChannelMixerLayout : public testing::TestWithParam<DesignCase> {};

TEST_P(ChannelMixerLayout, NoTextMovesAControl) {
  common::ChannelMixer mixer(GetParam().design, nullptr);
  mixer.show();
  const QSize size = mixer.size();
  const std::vector<QRect> before = geometries(mixer);

  for (common::ChannelStrip* strip : mixer.strips) {
    strip->name->setText(QStringLiteral("String Ensemble 1 Synth Strings 2 Orchestra Hit"));
    if (strip->transpositionValue != nullptr) strip->transpositionValue->setText(QStringLiteral("-24"));
  }
  mixer.strips[3]->number->setText(QStringLiteral("16"));
  QApplication::processEvents();
  EXPECT_EQ(mixer.size(), size);
  EXPECT_EQ(geometries(mixer), before);

  mixer.instruments->show();
  QApplication::processEvents();
  EXPECT_EQ(mixer.size(), size);
  for (const common::ChannelStrip* strip : mixer.strips) {
    EXPECT_EQ(strip->width(), common::ChannelStrip::fixedWidth());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, ChannelMixerLayout,
    testing::Values(DesignCase{"Plain", {}},
                    DesignCase{"WithSoundFontAndTransposition",
                               {.soundFontButton = true, .ownTransposition = true, .volumeTopDown = true}}),
    [](const testing::TestParamInfo<DesignCase>& row) { return std::string(row.param.name); });

TEST(ElidedLabel, ALongNameIsCutAndWhollyInTheTooltip) {
  common::ElidedLabel label;
  label.resize(52, label.sizeHint().height());
  label.setText(QStringLiteral("Acoustic Grand"));
  EXPECT_EQ(label.text(), QStringLiteral("Acoustic Grand"));
  EXPECT_EQ(label.toolTip(), QStringLiteral("Acoustic Grand"));
  EXPECT_TRUE(label.shownText().endsWith(QStringLiteral("…")));
  EXPECT_LT(label.shownText().size(), label.text().size());

  label.setText(QStringLiteral("Oboe            "));
  EXPECT_EQ(label.shownText(), QStringLiteral("Oboe")) << "the padding takes no room";
  EXPECT_EQ(label.toolTip(), QStringLiteral("Oboe"));
}

TEST(ChannelStrip, CarriesTheControlsOfItsDesign) {
  const common::ChannelStrip plain(4, {}, nullptr);
  EXPECT_EQ(plain.number->text(), QStringLiteral("5"));
  EXPECT_EQ(plain.soundFont, nullptr);
  EXPECT_EQ(plain.transposition, nullptr);
  EXPECT_EQ(plain.pan->value(), 64);
  EXPECT_FALSE(plain.volume->invertedAppearance()) << "the loudest at the top";

  const common::ChannelStrip full(0, {.soundFontButton = true, .ownTransposition = true, .volumeTopDown = true},
                                  nullptr);
  ASSERT_NE(full.soundFont, nullptr);
  EXPECT_EQ(full.soundFont->text(), QStringLiteral("C"));
  ASSERT_NE(full.transposition, nullptr);
  EXPECT_EQ(full.transposition->minimum(), -24);
  EXPECT_TRUE(full.volume->invertedAppearance()) << "the minimum at the top";
}

}  // namespace
