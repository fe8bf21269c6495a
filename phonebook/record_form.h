// The record form: the eleven fields of a PhoneRecord in labelled boxes (also the query's form).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/key_input.h"
#include "phonebook/phone_book.h"

struct FormField {
  PhoneField field;
  int16_t row, column;  // text cell of the input field
  int16_t width;        // window width
  int16_t maxLen;
  Rectangle box;  // its sunken box
};
// The fields in the order Down and Enter walk through them.
const FormField& FormFieldAt(int k);

// The form's panel and labels.
void DrawRecordFormLabels(PhoneBook& book);
// The eleven boxes with the values of record as stored (the comment's first 58 characters).
void ShowRecordFormValues(PhoneBook& book, const PhoneRecord& record);
// After a field ended with a click outside it: true when the click was in one of the boxes (current is
// then that box's field); otherwise a click in one of the buttons turns key into the button's key.
bool ClickedFormField(Program& prog, int& current, int16_t& key, std::initializer_list<AnswerArea> buttons);
// Up goes to the previous field, Down and Enter to the next (round from the comment to the first name).
void StepFormField(int& current, int16_t key);
