// The tab width and margin the editor uses, kept in TAB.DAT and MARGIN.DAT of the home directory.
#include <string>

#include "batchedit/batch_editor.h"
#include "common/dos_services.h"
#include "common/line_forms.h"

namespace {

// The number in the home directory's file name; value stays when the file is missing or holds none.
void ReadSettingNumber(BatchEditor& b, const std::string& name, int16_t& value) {
  const std::string path = b.prog.HomeDirectory + name;
  if (CheckFileExists(b.prog, path) == 0) return;
  TextReader reader(b.prog);
  if (OpenTextFile(reader, path) == 0) return;
  int16_t number = 0;
  if (InputField(reader, number) != 0) value = number;
}

}  // namespace

void ApplyTabAndMargin(BatchEditor& b) {
  if (IsBatchOrSystemName(b.fileName)) {
    b.state.Margin = 0;
    b.state.TabSize = 4;
    return;
  }
  ReadSettingNumber(b, "MARGIN.DAT", b.state.Margin);
  ReadSettingNumber(b, "TAB.DAT", b.state.TabSize);
}
