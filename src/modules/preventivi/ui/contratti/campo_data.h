#pragma once

#include "shared/ui/campo.h"

#include <QDateEdit>

namespace orvek::preventivi {

// A date that may also be left empty, shown as dd/mm/yyyy and read as YYYY-MM-DD. Empty is
// the earliest date the editor accepts, drawn as the placeholder; Delete or Backspace over the
// whole text empties it again, and typing into an empty field starts from today.
class EditorData : public QDateEdit {
    Q_OBJECT

public:
    explicit EditorData(QWidget* genitore = nullptr);

    bool vuota() const;
    // YYYY-MM-DD, or an empty text.
    QString iso() const;
    // An empty or unreadable text empties the field.
    void impostaIso(const QString& iso);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void aggiornaSegnaposto();
};

// The form field of a date: label, editor, hint or error.
class CampoData : public ui::Campo {
    Q_OBJECT

public:
    explicit CampoData(const QString& etichetta, QWidget* genitore = nullptr);

    EditorData* campo() const { return m_campo; }
    QString testo() const { return m_campo->iso(); }
    void impostaTesto(const QString& iso) { m_campo->impostaIso(iso); }

private:
    EditorData* m_campo;
};

} // namespace orvek::preventivi
