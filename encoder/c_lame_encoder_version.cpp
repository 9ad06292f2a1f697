#include "encoder/c_lame_encoder_version.h"

#include "platform/forms/codepage.h"
#include "platform/lameenc/library.h"

#include <cstring>
#include <string_view>

namespace encoder {
namespace {

const QDate kZeroDate(1899, 12, 30);

}  // namespace

cLameEncoderVersion::cLameEncoderVersion() {
  lameenc::library().beVersion(&record_);
  DecodeReleaseDate();
  DecodeHomePage();
}

void cLameEncoderVersion::DecodeReleaseDate() {
  const QDate date = QDate(record_.wYear, 1, 1).addMonths(record_.byMonth - 1).addDays(record_.byDay - 1);
  const bool representable = date.isValid() && date >= QDate(100, 1, 1) && date <= QDate(9999, 12, 31);
  releaseDate_ = representable ? date : kZeroDate;
}

void cLameEncoderVersion::DecodeHomePage() {
  const char* field = record_.zHomepage;
  homePage_ = forms::fromAnsi(std::string_view(field, strnlen(field, sizeof record_.zHomepage)));
}

}  // namespace encoder
