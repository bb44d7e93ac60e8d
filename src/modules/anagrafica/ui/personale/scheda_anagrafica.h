#pragma once

#include "modules/anagrafica/ui/personale/contenuto_scheda.h"
#include "shared/ui/simboli.h"

#include <QHash>
#include <QRect>
#include <QWidget>

#include <optional>
#include <vector>

namespace orvek::anagrafica {

// A person's card. With hundreds of people and their documents on one page, the card is one
// widget that paints its content and hit-tests its three kinds of controls (the pencil, one row
// per document, "Aggiungi documento") instead of holding dozens of child widgets. The keyboard
// reaches every control with Tab, Enter and Space press it; assistive technology finds them as
// buttons with a press action.
class SchedaAnagrafica : public QWidget {
    Q_OBJECT

public:
    enum class TipoControllo { Modifica, Documento, Aggiungi };
    struct Controllo {
        TipoControllo tipo;
        // The document's position in the urgency order; -1 for the others.
        int indice = -1;
        QString nome;
        QRect area;
        // A document row too narrow for its type, number and warning on one line: the number
        // and the warning go to a second line under the type.
        bool dueRighe = false;
    };

    // One contact or the detail in the header, placed where it fits whole.
    struct PezzoTesta {
        std::optional<ui::Simbolo> simbolo;
        QString testo;
        bool forte = false;
        QRect area;
    };

    explicit SchedaAnagrafica(ContenutoScheda contenuto, QWidget* genitore = nullptr);
    ~SchedaAnagrafica() override;

    const ContenutoScheda& contenuto() const { return m_contenuto; }
    // The controls in Tab order, placed for the card's current width.
    const std::vector<Controllo>& controlli() const;
    int controlloAFuoco() const { return m_fuoco; }
    // Contacts and detail of the header, placed for the card's current width.
    const std::vector<PezzoTesta>& testa() const;
    // Presses control `i`, as a click, a key or assistive technology do.
    void premi(int i);

    // The card's height follows its width: contacts that do not fit on the header's line go to
    // the next, and a document row too narrow for its number and warning takes a second line,
    // so nothing the user needs is cut. Measuring is a few texts per card, once per width.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int larghezza) const override;

Q_SIGNALS:
    void modifica();
    void apriDocumento(int indice);
    void aggiungiDocumento();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    bool focusNextPrevChild(bool avanti) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    struct Disposizione {
        int larghezza = -1;
        // Measured with this font: the style sheet may change it after a first measure.
        QFont carattere;
        int altezza = 0;
        // Contacts and detail flow onto as many lines as they need.
        std::vector<PezzoTesta> testa;
        int altezzaTesta = 0;
        int yChecklist = 0;
        int altezzaChecklist = 0;
        std::vector<Controllo> controlli;
    };

    const Disposizione& disposizione(int larghezza) const;
    int controlloIn(const QPoint& punto) const;
    void impostaFuoco(int i);
    void annunciaFuoco();

    ContenutoScheda m_contenuto;
    int m_altezza = 0;
    mutable Disposizione m_disposizione;
    int m_sopra = -1;
    int m_premuto = -1;
    int m_fuoco = -1;

    friend class SchedaAccessibile;
    friend class ControlloAccessibile;
    // Assistive technology's handles on the controls, made on demand.
    mutable QHash<int, unsigned> m_idAccessibili;
};

} // namespace orvek::anagrafica
