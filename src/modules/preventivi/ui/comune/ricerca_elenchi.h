#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace orvek::ui {
class Button;
class Input;
} // namespace orvek::ui

namespace orvek::preventivi {

// What the user is looking for in a list. The pages are made anew at each visit: they read it
// when they are made and write it at every change, so that opening a quote and coming back
// finds the list as it was left.
struct RicercaElenco {
    QString testo;
    // The state chosen among the chips, as its text; empty for every state.
    QString stato;
};

enum class Elenco { Preventivi, Contratti };

// The search of `elenco` for the signed-in user: another user, or the same one signing in again,
// starts from an empty search.
RicercaElenco& ricercaDi(Elenco elenco);

// The search field of a list: the kit's input with a magnifier, a clear button and the
// placeholder "Numero, committente o oggetto". Ctrl+F (the platform's "find") anywhere in the
// window puts the focus in it, its text selected.
class CampoRicerca : public QWidget {
    Q_OBJECT

public:
    explicit CampoRicerca(const QString& nomeAccessibile, QWidget* genitore = nullptr);

    QLineEdit* campo() const;
    QString testo() const;
    void impostaTesto(const QString& testo);

Q_SIGNALS:
    void testoCambiato(const QString& testo);

private:
    ui::Input* m_input;
};

// The notice of a search that leaves no row: "Nessun risultato per questa ricerca",
// `descrizione` and "Azzera la ricerca", which calls `azzera` (the page's other filters), empties
// `ricerca` and puts the focus back in it.
QWidget* avvisoNessunRisultato(const QString& descrizione, CampoRicerca* ricerca, QWidget* genitore,
                               const std::function<void()>& azzera = {});

// The header's "Esporta CSV" button.
ui::Button* pulsanteEsportaCsv(QWidget* genitore);

// "preventivi-2026-12-15.csv": the name proposed by the save dialog, with today's date.
QString nomeFileCsv(const QString& elenco, const QString& oggi);

// "Esportati 12 preventivi in /home/…/preventivi.csv.", "Esportato 1 preventivo in …".
QString esitoEsportazione(qsizetype righe, const QString& singolare, const QString& plurale,
                          const QString& percorso);

class AvvisoPagina;

// A list page's "Esporta CSV": `pulsante` busy, then `righe` (headings first) asked, the save
// dialog proposing "<plurale>-<today>.csv" and the whole-file writer; then `avviso` says where
// the file went or why it failed. A press while one export runs does nothing, and nothing is
// told to a page that has gone meanwhile.
void esportaCsv(QWidget* pagina, ui::Button* pulsante, AvvisoPagina* avviso,
                const QString& singolare, const QString& plurale,
                std::function<QList<QStringList>()> righe);

} // namespace orvek::preventivi
