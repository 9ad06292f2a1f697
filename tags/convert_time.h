#pragma once
// The time text of the players and of the lyrics time tags: minutes and seconds, two digits each,
// with the hours in front from one hour on ("01:15", "01:02:05").

#include <QString>

#include <cstdint>

namespace tags {

QString Convert_Time(std::int32_t seconds);

}  // namespace tags
