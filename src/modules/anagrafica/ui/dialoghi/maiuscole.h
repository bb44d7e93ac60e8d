#pragma once

class QLineEdit;

namespace orvek::anagrafica {

// Every character typed in the field is turned to upper case as it arrives, the cursor staying
// where it was (a tax code).
void maiuscoleMentreSiScrive(QLineEdit* campo);

} // namespace orvek::anagrafica
