// libFuzzer target: the numeric edit's key handling. Input: the first byte chooses the decimals and
// the separators, every further byte one key (digits, signs, separators, letters, Backspace,
// Delete, caret movement and selection, the clipboard commands, undo) sent to the box as a user
// types it. After each key the value must be a number.
#include "data/Formats.h"
#include "forms/TNumEdit.h"
#include "support/ScriptedInteraction.h"

#include <QKeyEvent>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

struct Key {
  int code;
  Qt::KeyboardModifiers modifiers;
  const char* text;
};

const Key kKeys[] = {
    {Qt::Key_0, Qt::NoModifier, "0"},        {Qt::Key_1, Qt::NoModifier, "1"},
    {Qt::Key_5, Qt::NoModifier, "5"},        {Qt::Key_9, Qt::NoModifier, "9"},
    {Qt::Key_Minus, Qt::NoModifier, "-"},    {Qt::Key_Comma, Qt::NoModifier, ","},
    {Qt::Key_Period, Qt::NoModifier, "."},   {Qt::Key_A, Qt::NoModifier, "a"},
    {Qt::Key_Space, Qt::NoModifier, " "},    {Qt::Key_Plus, Qt::NoModifier, "+"},
    {Qt::Key_Backspace, Qt::NoModifier, ""}, {Qt::Key_Delete, Qt::NoModifier, ""},
    {Qt::Key_Left, Qt::NoModifier, ""},      {Qt::Key_Right, Qt::NoModifier, ""},
    {Qt::Key_Home, Qt::NoModifier, ""},      {Qt::Key_End, Qt::NoModifier, ""},
    {Qt::Key_Left, Qt::ShiftModifier, ""},   {Qt::Key_Right, Qt::ShiftModifier, ""},
    {Qt::Key_Home, Qt::ShiftModifier, ""},   {Qt::Key_End, Qt::ShiftModifier, ""},
    {Qt::Key_A, Qt::ControlModifier, ""},    {Qt::Key_C, Qt::ControlModifier, ""},
    {Qt::Key_V, Qt::ControlModifier, ""},    {Qt::Key_X, Qt::ControlModifier, ""},
    {Qt::Key_Z, Qt::ControlModifier, ""},    {Qt::Key_Insert, Qt::ShiftModifier, ""},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  test::ScriptedInteraction quiet;  // beeps and clipboard stay in the process
  const bool comma = data[0] & 0x80;
  data::Formats::setNumber({QLatin1Char(comma ? ',' : '.'), QLatin1Char(comma ? '.' : ',')});
  forms::TNumEdit box;
  box.setDecimals(data[0] % 6);
  box.setShowSeparator(data[0] & 0x40);
  for (size_t i = 1; i < size; ++i) {
    const Key& key = kKeys[data[i] % std::size(kKeys)];
    QKeyEvent press(QEvent::KeyPress, key.code, key.modifiers, QString::fromLatin1(key.text));
    QCoreApplication::sendEvent(&box, &press);
    if (std::isnan(box.value())) std::abort();
  }
  // The text the box paints when it does not have the focus.
  (void)forms::TNumEdit::groupedText(box.value(), box.decimals());
  return 0;
}
