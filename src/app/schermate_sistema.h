#pragma once

#include "shared/auth/guardie.h"

#include <QWidget>

// The screens that stand in for a page: the error screen, the reserved-section card and the
// notice of a section not yet available.
namespace orvek::app {

inline const QString TITOLO_ERRORE = QStringLiteral("Unexpected Application Error!");
// "404 Not Found" for a path that matches no page.
inline const QString STATO_NON_TROVATO = QStringLiteral("404 Not Found");

// The router's error screen: the heading and, in italics, the status or the failure's message.
class PaginaErrore : public QWidget {
public:
    explicit PaginaErrore(const QString& dettaglio = STATO_NON_TROVATO,
                          QWidget* genitore = nullptr);
};

// The card a user sees in place of a page that their role may not open.
class SchedaSezioneRiservata : public QWidget {
public:
    explicit SchedaSezioneRiservata(const SezioneRiservata& sezione, QWidget* genitore = nullptr);
};

} // namespace orvek::app
