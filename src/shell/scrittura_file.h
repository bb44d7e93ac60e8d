#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QWidget;

namespace orvek::shell {

// Writes `contenuto` as the whole file at `percorso`, replacing an existing one, all at once
// (a failed write leaves the old file as it was). Allowed only inside the user's Documents or
// Downloads folder at any depth, once the folders and links in the path are resolved, or to the
// exact path the user has just chosen in the save dialog. Throws orvek::Errore with the reason,
// having written nothing, when the path is not allowed or the write fails.
void scriviFile(const QString& percorso, const QByteArray& contenuto);

// The export step of the PDF documents: asks where to save, proposing `nomeProposto` in the
// Documents folder with the PDF filter, and writes the bytes there. Returns the path written, or
// nothing when the user cancels. Throws orvek::Errore when the write fails.
std::optional<QString> salvaPdf(QWidget* genitore, const QString& nomeProposto,
                                const QByteArray& contenuto);

// The same step for the lists exported for a spreadsheet, with the CSV filter.
std::optional<QString> salvaCsv(QWidget* genitore, const QString& nomeProposto,
                                const QByteArray& contenuto);

} // namespace orvek::shell
