#pragma once

#include "modules/anagrafica/data/proiezioni.h"
#include "modules/anagrafica/data/scritture.h"
#include "modules/anagrafica/domain/moduli.h"
#include "modules/anagrafica/ui/dialoghi/modale_anagrafica.h"
#include "shared/nhost/archivio.h"

#include <QPointer>
#include <QUrl>
#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;

namespace orvek::ui {
class Badge;
class Button;
class Input;
class InputData;
class PannelloConferma;
class Select;
class Textarea;
} // namespace orvek::ui

namespace orvek::anagrafica {

class ZonaAnteprima;

// Whose document it is, as the card that opens the dialog names the person.
struct Intestatario {
    GenereIntestatario genere = GenereIntestatario::Dipendente;
    QString id;
    // Surname first for an employee, the company name for a subcontractor.
    QString nome;
};

struct BersaglioDocumento {
    // Nothing for a new document.
    std::optional<DocumentoElenco> documento;
    Intestatario intestatario;
};

// Creates, edits and deletes one compliance document, with its scan: a file chosen or dropped
// goes to the archive at once, and the document refers to it once saved.
class ModaleDocumento : public ModaleAnagrafica {
    Q_OBJECT

public:
    explicit ModaleDocumento(QWidget* genitore = nullptr);

    void apri(const BersaglioDocumento& bersaglio);

    DatiDocumento dati() const;
    TipoDocumento tipo() const;

    ui::Select* campoTipo() const { return m_tipo; }
    ui::Input* campoNumero() const { return m_numero; }
    ui::Input* campoEnte() const { return m_ente; }
    ui::InputData* campoEmissione() const { return m_emissione; }
    ui::InputData* campoScadenza() const { return m_scadenza; }
    ui::Textarea* campoNote() const { return m_note; }
    QWidget* striscia() const { return m_striscia; }
    ui::Badge* badgeStriscia() const { return m_badge; }
    QLabel* testoStriscia() const { return m_testoStriscia; }
    QLabel* avvisoStriscia() const { return m_avviso; }
    ui::Button* pulsanteAllega() const { return m_allega; }
    QLabel* nomeFile() const { return m_nomeFile; }
    // "Ultima modifica: …" of the document being edited; hidden for a new one or when unknown.
    QLabel* ultimaModificaDocumento() const { return m_ultimaModifica; }
    ui::Button* apriOriginaleButton() const { return m_apriOriginale; }
    ui::Button* pulsanteElimina() const { return m_elimina; }
    ui::PannelloConferma* conferma() const { return m_conferma; }
    ZonaAnteprima* zona() const { return m_zona; }

    bool inCaricamento() const { return m_caricamento; }
    const std::optional<QString>& fileId() const { return m_fileId; }
    const std::optional<QUrl>& indirizzoAnteprima() const { return m_indirizzo; }

    // Stores the file at `percorso` in the archive and holds it for the document, exactly as a
    // chosen or dropped file.
    void caricaFile(const QString& percorso);

protected:
    void salva() override;

private:
    void aggiornaTipo();
    void aggiornaStriscia();
    void scegliFile();
    void impostaIndirizzo(std::optional<QUrl> indirizzo);
    void apriFileOriginale();
    void chiediEliminazione();

    static QCoro::Task<void> cercaIndirizzo(QPointer<ModaleDocumento> io, quint64 giro,
                                            QString fileId);
    // Reads the file off the window's thread, stores it and shows it.
    static QCoro::Task<void> carica(QPointer<ModaleDocumento> io, quint64 giro, QString percorso);
    static QCoro::Task<void> disegna(QPointer<ModaleDocumento> io, quint64 giro, QUrl indirizzo,
                                     bool pdf);
    static QCoro::Task<void> apriOriginale(QPointer<ModaleDocumento> io, quint64 giro,
                                           QUrl indirizzo, QString nome);
    static QCoro::Task<void> elimina(QPointer<ModaleDocumento> io, quint64 giro, QString id);

    ui::Select* m_tipo;
    ui::Input* m_numero;
    ui::Input* m_ente;
    ui::InputData* m_emissione;
    ui::InputData* m_scadenza;
    QWidget* m_striscia;
    ui::Badge* m_badge;
    QLabel* m_testoStriscia;
    QLabel* m_avviso;
    ui::Button* m_allega;
    QLabel* m_nomeFile;
    QLabel* m_ultimaModifica;
    ui::Button* m_apriOriginale;
    ZonaAnteprima* m_zona;
    ui::Textarea* m_note;
    ui::Button* m_elimina;
    ui::PannelloConferma* m_conferma;

    BersaglioDocumento m_bersaglio;
    std::optional<QString> m_fileId;
    std::optional<QString> m_nomeMostrato;
    std::optional<QUrl> m_indirizzo;
    bool m_caricamento = false;
    // "Salva" was pressed while the scan was being stored.
    bool m_salvaDopoCaricamento = false;
    bool m_riempimento = false;
};

} // namespace orvek::anagrafica
