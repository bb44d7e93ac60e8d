#pragma once

#include <QDialog>
#include <QPointer>
#include <QPushButton>

#include <functional>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace orvek::ui {

enum class LarghezzaModal { Sm, Md, Lg };

// The base of every dialog. It never closes by itself: Escape, the close button and the
// window's own close ask the owner through onChiudi, and the owner closes it with
// impostaAperta(false). Any closing also emits onChiudi, so handlers must tolerate repeats.
// Closed, it gives the focus back to the widget that had it when it opened (or, when that one
// is gone, to the nearest that can take it), never to nothing.
class Modal : public QDialog {
    Q_OBJECT

public:
    Modal(const QString& titolo, QWidget* genitore = nullptr);

    void impostaTitolo(const QString& titolo);
    void impostaDescrizione(const QString& descrizione);
    // The width the dialog asks for, within the window it belongs to. Its content is laid out
    // for at least larghezzaMinima(): a narrower window shows the dialog wider than the window
    // rather than cutting the fields.
    void impostaLarghezza(LarghezzaModal larghezza);
    LarghezzaModal larghezza() const { return m_larghezza; }
    static int larghezzaMassima(LarghezzaModal larghezza);
    static int larghezzaMinima(LarghezzaModal larghezza);

    // Where the content goes; it scrolls beyond 65 % of the height of the window the dialog
    // belongs to, measured again whenever the dialog opens, the window is resized or the
    // content changes.
    QVBoxLayout* contenuto() const { return m_contenuto; }
    // The footer appears with its first action.
    void aggiungiAzione(QWidget* azione);
    // An action at the far left of the footer, apart from the others (a record's "Elimina").
    void aggiungiAzioneSinistra(QWidget* azione);
    // The dialog's main action ("Salva", "Crea"): its default button, which Enter presses from
    // any field. A press runs `azione` only when every date field shown holds a real day or
    // nothing (dateValide); else the first wrong one says so and takes the focus, after
    // `controllo` (the form's own checks, shown without sending) so that every message shows
    // at once.
    void impostaAzionePrincipale(QPushButton* pulsante, std::function<void()> azione,
                                 std::function<void()> controllo = {});
    QPushButton* azionePrincipale() const { return m_principale; }

    bool aperta() const { return isVisible(); }
    void impostaAperta(bool aperta);

    void reject() override;

Q_SIGNALS:
    void onChiudi();

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    // The program's window: past the dialogs this one may be opened from.
    QWidget* finestraDiRiferimento() const;
    void adattaAllaFinestra();
    void restituisciFuoco();

    LarghezzaModal m_larghezza = LarghezzaModal::Md;
    QLabel* m_titolo;
    QLabel* m_descrizione;
    QScrollArea* m_scorrimento;
    QVBoxLayout* m_contenuto;
    QWidget* m_piede;
    QHBoxLayout* m_azioni;
    QPointer<QWidget> m_sfondo;
    QPointer<QWidget> m_osservata;
    QPointer<QPushButton> m_principale;
    // Who had the focus when the dialog opened, and its parents, for when it is gone.
    QPointer<QWidget> m_origine;
    QList<QPointer<QWidget>> m_antenatiOrigine;
};

} // namespace orvek::ui
