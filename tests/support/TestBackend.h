#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace test {

// The database products the statements' tests run on: the embedded ERP database, and the same
// rows on a PostgreSQL server (a private one per test program) reached through the server driver.
enum class Backend { Embedded, Server };

// The name of a case-table parameter combined with a backend: the case's own.
struct CaseName {
  template <class Param>
  std::string operator()(const testing::TestParamInfo<Param>& info) const {
    return std::get<0>(info.param).name;
  }
};

}  // namespace test

// Runs a suite parameterised by the backend once per backend, under the prefixes Embedded/ and
// Server/. Each backend's tests run together, so a database the suite keeps between its tests is
// made once per backend.
#define DM_INSTANTIATE_ON_EVERY_BACKEND(suite)                                            \
  INSTANTIATE_TEST_SUITE_P(Embedded, suite, ::testing::Values(::test::Backend::Embedded), \
                           [](const auto&) { return std::string("Embedded"); });          \
  INSTANTIATE_TEST_SUITE_P(Server, suite, ::testing::Values(::test::Backend::Server),     \
                           [](const auto&) { return std::string("Server"); })

// The same for a suite parameterised by (case, backend): every case of the table on each backend,
// named after the case.
#define DM_INSTANTIATE_CASES_ON_EVERY_BACKEND(suite, cases)                                         \
  INSTANTIATE_TEST_SUITE_P(                                                                         \
      Embedded, suite,                                                                              \
      ::testing::Combine(::testing::ValuesIn(cases), ::testing::Values(::test::Backend::Embedded)), \
      ::test::CaseName{});                                                                          \
  INSTANTIATE_TEST_SUITE_P(                                                                         \
      Server, suite,                                                                                \
      ::testing::Combine(::testing::ValuesIn(cases), ::testing::Values(::test::Backend::Server)),   \
      ::test::CaseName{})
