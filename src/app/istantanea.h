#pragma once

#include "shared/auth/ruoli.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

class QWidget;

namespace orvek::app {

// `orvek --istantanea FILE.png [--ruolo R] [--percorso P] [--dimensione LxA] [--dialogo D]`:
// signs in with the demonstration backend, opens the path, waits for the reads and writes the
// window to FILE.png. The role "nessuno" stays signed out, for the login page. `--dialogo` opens
// a dialog over the page first: "cantiere" (a new site), "cantiere:ID" (that site),
// "collegamento" (the first run's project dialog of a build that names no project) or "impresa"
// (the firm's data).
struct OpzioniIstantanea {
    QString file;
    std::optional<Ruolo> ruolo = Ruolo::Titolare;
    QString percorso = QStringLiteral("/");
    QSize dimensione{1440, 900};
    std::optional<QString> dialogo;
};

// Nothing when the arguments do not ask for a snapshot; the options or the reason they are wrong.
std::optional<std::variant<OpzioniIstantanea, QString>>
leggiOpzioniIstantanea(const QStringList& argomenti);

// `orvek --esporta-pdf preventivo|contratto ID FILE.pdf`: writes the document of a record of the
// demonstration backend, without a window.
struct OpzioniEsportazione {
    enum class Documento { Preventivo, Contratto };
    Documento documento = Documento::Preventivo;
    QString id;
    QString file;
};

// Nothing when the arguments do not ask for an export; the options or the reason they are wrong.
std::optional<std::variant<OpzioniEsportazione, QString>>
leggiOpzioniEsportazione(const QStringList& argomenti);

// Quiet means: no read of the cache under `radice` is on its first load or refreshing.
bool letturaInCorso(const QWidget& radice);

} // namespace orvek::app
