#pragma once

#include <QFrame>
#include <QImage>
#include <QString>

class QLabel;
class QStackedLayout;

namespace orvek::anagrafica {

// The document dialog's preview, which is also where a scan can be dropped: the first file
// dropped is handed on, as if it had been chosen. While a file is dragged over it the border
// turns to the accent colour.
class ZonaAnteprima : public QFrame {
    Q_OBJECT

public:
    static constexpr int LARGHEZZA = 280;
    static constexpr int ALTEZZA_IMMAGINE = 288;

    enum class Modo { Vuota, Immagine, Pdf };

    explicit ZonaAnteprima(QWidget* genitore = nullptr);

    Modo modo() const { return m_modo; }
    // The preview of a file: a picture, or a PDF with its first page drawn above the link that
    // opens it. The drawing arrives later with impostaDisegno.
    void mostraVuota();
    void mostraImmagine(const QString& testoAlternativo);
    void mostraPdf();
    // The decoded picture or page; a null image leaves the words alone.
    void impostaDisegno(const QImage& disegno);
    bool haDisegno() const { return m_haDisegno; }

    bool trascinamento() const { return m_trascinamento; }
    // A link that wraps within the zone; "Apri originale" beside the file name does the same for
    // the keyboard and assistive technology.
    QLabel* collegamentoPdf() const { return m_pdf; }
    QLabel* immagine() const { return m_immagine; }

    // Whether the file is one the zone takes: a picture or a PDF.
    static bool fileAccettato(const QString& percorso);

Q_SIGNALS:
    void fileLasciato(const QString& percorso);
    void apriRichiesto();

protected:
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dragLeaveEvent(QDragLeaveEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

private:
    void impostaTrascinamento(bool attivo);

    Modo m_modo = Modo::Vuota;
    bool m_trascinamento = false;
    bool m_haDisegno = false;
    QLabel* m_vuota;
    QLabel* m_immagine;
    QLabel* m_pdf;
};

} // namespace orvek::anagrafica
