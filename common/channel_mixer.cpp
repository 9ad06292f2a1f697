#include "common/channel_mixer.h"
#include "common/text_room.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace common {
namespace {

constexpr int kListsWidth = 140;
constexpr int kStripSpacing = 2;

}  // namespace

ChannelMixer::ChannelMixer(const ChannelStripDesign& design, QWidget* parent) : QGroupBox(parent) {
  auto* row = new QHBoxLayout(this);
  row->setSpacing(kStripSpacing);
  for (int ch = 0; ch < kMixerChannels; ++ch) {
    strips[static_cast<std::size_t>(ch)] = new ChannelStrip(ch, design, this);
    row->addWidget(strips[static_cast<std::size_t>(ch)], 0, Qt::AlignTop);
  }
  auto* lists = new QWidget(this);
  lists->setFixedWidth(kListsWidth);
  listsColumn_ = new QVBoxLayout(lists);
  listsColumn_->setContentsMargins(0, 0, 0, 0);
  instruments = new QListWidget(lists);
  drumKits = new QListWidget(lists);
  drumKitsOk = new QPushButton(QStringLiteral("Ok"), lists);
  // The lists share what the strips' height leaves them rather than make the column taller.
  for (QListWidget* list : {instruments, drumKits}) {
    list->setSizePolicy(list->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
  }
  for (QWidget* control : {static_cast<QWidget*>(instruments), static_cast<QWidget*>(drumKits),
                           static_cast<QWidget*>(drumKitsOk)}) {
    // The column keeps their room while they are hidden: showing them moves nothing in the window.
    keepRoomWhenHidden(control);
    control->hide();
  }

  listsColumn_->addWidget(instruments, 1);
  listsColumn_->addWidget(drumKits, 1);
  listsColumn_->addWidget(drumKitsOk);
  listsColumn_->addStretch();
  row->addWidget(lists);
}

void ChannelMixer::addBelowLists(QWidget* control) {
  control->setParent(listsColumn_->parentWidget());
  listsColumn_->addWidget(control);
}

}  // namespace common
