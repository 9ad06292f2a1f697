#pragma once
// Names of parameterised test cases.

#include <gtest/gtest.h>
#include <string>

namespace smf_test {

// For a table of cases with a name field.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& testCase) {
  return testCase.param.name;
}

// For a list of file names: the name without its extension.
inline std::string fileStem(const testing::TestParamInfo<const char*>& testCase) {
  const std::string name = testCase.param;
  return name.substr(0, name.find('.'));
}

}  // namespace smf_test
