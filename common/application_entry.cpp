/*
 * Reads and writes one application entry as eight texts in a fixed order.
 */
#include "common/application_entry.h"

void ReadApplicationEntry(TextReader& reader, ApplicationEntry& entry) {
  // This order is the file format: a field moved here must move in WriteApplicationEntry too.
  for (std::string* field : {&entry.Title, &entry.Drive, &entry.Directory, &entry.Commands, &entry.Option,
                             &entry.Password, &entry.PromptBefore, &entry.PromptAfter}) {
    InputField(reader, *field);
  }
}

void WriteApplicationEntry(TextWriter& writer, const ApplicationEntry& entry) {
  QuotedLine(writer, {entry.Title, entry.Drive, entry.Directory, entry.Commands, entry.Option, entry.Password,
                      entry.PromptBefore, entry.PromptAfter});
}
