#include "converter/frm_midi_test.h"
#include "player/jukora.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget& mainWindow = sondrel::MidiTestWindow();
  // The MP3 player window comes into being when the tag editor first reaches for it.
  tags::setMp3PlayerWindowMaker([&mainWindow]() -> tags::Mp3PlayerWindow& { return player::JukoraWindow(&mainWindow); });
  mainWindow.show();
  return QApplication::exec();
}
