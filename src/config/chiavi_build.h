#pragma once

#include <QJsonObject>

namespace orvek::config {

// The settings keys this build was configured with; a key given nowhere is absent.
QJsonObject chiaviDiBuild();
// True in a development build (ORVEK_SVILUPPO=ON).
bool buildDiSviluppo();

} // namespace orvek::config
