/*
 * Checks the cache of translated statements by counting how often it calls the translator it is
 * given. CountingTranslator hands find a callback that numbers its results, so a hit shows as an
 * unchanged counter and the same shared pointer, a miss as the next number.
 */
#include "data/sqlite/TranslationCache.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using data::sqlite::Translation;
using data::sqlite::TranslationCache;

// Counts the translations it makes; each is the text itself, marked with its number.
struct CountingTranslator {
  int made = 0;
  std::shared_ptr<const Translation> operator()(TranslationCache& cache, const std::string& sql,
                                                TranslationCache::SchemaStamp stamp = {1, 1}) {
    return cache.find(sql, stamp, [this, &sql] {
      return Translation{{sql + " #" + std::to_string(++made)}, false};
    });
  }
};

TEST(TranslationCache, AStatementSeenAgainIsNotTranslatedAgain) {
  TranslationCache cache;
  CountingTranslator translate;
  const auto first = translate(cache, "SELECT A FROM T WHERE K = :K");
  // Shared pointers compare by address, so this shows that the stored object itself is handed out.
  EXPECT_EQ(translate(cache, "SELECT A FROM T WHERE K = :K"), first);
  const auto other = translate(cache, "SELECT A FROM T WHERE K = :J");
  EXPECT_NE(other, first);
  EXPECT_EQ(first->statements, std::vector<std::string>{"SELECT A FROM T WHERE K = :K #1"});
  EXPECT_EQ(other->statements, std::vector<std::string>{"SELECT A FROM T WHERE K = :J #2"});
  EXPECT_EQ(translate.made, 2);
}

TEST(TranslationCache, ASchemaChangeDropsEveryTranslation) {
  TranslationCache cache;
  CountingTranslator translate;
  const auto before = translate(cache, "SELECT 1 FROM NALVO.T", {1, 0});
  // Either half of the stamp must be enough to drop entries: first {1, 0} becomes {1, 1}, then {2,
  // 1}. That makes three translations and leaves one entry.
  EXPECT_NE(translate(cache, "SELECT 1 FROM NALVO.T", {1, 1}), before);  // a temporary table came
  EXPECT_NE(translate(cache, "SELECT 1 FROM NALVO.T", {2, 1}), before);
  EXPECT_EQ(translate.made, 3);
  EXPECT_EQ(cache.size(), 1u);
}

TEST(TranslationCache, KeepsTheMostRecentlyUsedWithinItsCapacity) {
  TranslationCache cache(2);
  CountingTranslator translate;
  translate(cache, "a");
  translate(cache, "b");
  translate(cache, "a");  // b is now the oldest
  translate(cache, "c");
  EXPECT_EQ(cache.size(), 2u);
  // Still held, so the count stays at 3; b was dropped for c and makes it 4.
  translate(cache, "a");
  EXPECT_EQ(translate.made, 3);
  translate(cache, "b");
  EXPECT_EQ(translate.made, 4);
}

TEST(TranslationCache, AFailedTranslationIsNotKept) {
  TranslationCache cache;
  // The exception passes through find to the caller, and no entry is left behind.
  EXPECT_THROW(cache.find("ROWNUM", {1, 1}, []() -> Translation { throw std::runtime_error("no"); }),
               std::runtime_error);
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
