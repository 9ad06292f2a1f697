#include "editor/frm_midi_test.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  partivo::MidiTestWindow().show();
  return QApplication::exec();
}
