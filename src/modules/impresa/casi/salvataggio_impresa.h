#pragma once

#include "modules/impresa/data/scritture.h"
#include "shared/nhost/archivio.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <optional>
#include <variant>

// What the firm's dialog saves: a chosen logo checked, then uploaded before the row refers to it.
namespace orvek::impresa {

// Reads the logo's bytes and checks that they are a picture of at most 2 MB; the message when
// they are not.
std::variant<FileDaCaricare, QString> leggiFileLogo(const QString& percorso);

// Upload first, then the row that refers to it: the form's values all go in one update.
QCoro::Task<void> salvaImpresa(QString id, DatiImpresa dati,
                               std::optional<FileDaCaricare> nuovoLogo);

} // namespace orvek::impresa
