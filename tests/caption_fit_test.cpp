// Every caption of every control shows whole in every shipped language: drawn at the control's
// own size it leaves as much on the face as drawn with room to spare, through a game's course.
#include "controls/panel.h"
#include "controls/status_bar.h"
#include "controls/toolbar.h"
#include "tests/form_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

constexpr int bevelEdge = 2;
const QSize roomToSpare(300, 40);
// Centred in another width, a caption may land on another fraction of a pixel and shade a pixel
// or two differently; a cut-off letter loses far more.
constexpr int centringShade = 2;

// The pixels of the area that differ from its face, the colour at the area's corner.
int ink(const QImage &image, const QRect &area)
{
    const QRgb face = image.pixel(area.topLeft());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) != face;
    return count;
}

// Inside the edge where bevels and borders are drawn, which grows with the control.
QRect inside(const QRect &rect)
{
    return rect.adjusted(bevelEdge, bevelEdge, -bevelEdge, -bevelEdge);
}

int inkAt(QWidget *control, const QSize &size)
{
    const QSize designed = control->size();
    control->resize(size);
    const QImage drawn = control->grab().toImage();
    control->resize(designed);
    return ink(drawn, inside(QRect(QPoint(), size)));
}

int panelInk(TStatusBar *bar, int index, int extra)
{
    TStatusPanel *panel = bar->Panels[index];
    const int designed = panel->width();
    const QSize barSize = bar->size();
    panel->setWidth(designed + extra);
    bar->resize(barSize + QSize(extra, 0));
    const int count = ink(bar->grab().toImage(), inside(bar->panelRect(index)));
    bar->resize(barSize);
    panel->setWidth(designed);
    return count;
}

// The source's English, then each catalogue built into the game.
std::vector<QString> shippedLanguages()
{
    std::vector<QString> languages { QString() };
    for (const QString &catalogue :
        QDir(QStringLiteral(":/i18n")).entryList({ QStringLiteral("quintaro_*.qm") }))
        languages.push_back(catalogue);
    return languages;
}

class CaptionsFit : public FormTest {
protected:
    void speak(const QString &catalogue)
    {
        // A translator leaves the application as it goes.
        m_translator = std::make_unique<QTranslator>();
        if (!catalogue.isEmpty()) {
            ASSERT_TRUE(m_translator->load(QStringLiteral(":/i18n/") + catalogue));
            QCoreApplication::installTranslator(m_translator.get());
        }
        restart();
    }

    void expectWhole(QWidget *control, const QString &caption, const QString &when)
    {
        const int spared = inkAt(control, control->size() + roomToSpare);
        EXPECT_GE(inkAt(control, control->size()), spared - centringShade)
            << "\"" << caption.toStdString() << "\" is cut off in " << control->size().width()
            << " px (" << when.toStdString() << ")";
    }

    void expectAllWhole(const QString &when)
    {
        for (TToolbarButton97 *button : { form->filebutton, form->score, form->spin, form->about })
            expectWhole(button, button->text(), when);
        for (TPanel *panel : { form->Panel2, form->Panel3, form->Panel4, form->Panel5, form->Panel6,
                 form->Panel7 })
            expectWhole(panel, panel->caption(), when);
        for (int index = 0; index < TStatusBar::panelCount; ++index) {
            const int spared = panelInk(form->StatusBar1, index, roomToSpare.width());
            EXPECT_GE(panelInk(form->StatusBar1, index, 0), spared - centringShade)
                << "status panel " << index << " \""
                << form->StatusBar1->Panels[index]->text().toStdString() << "\" is cut off in "
                << form->StatusBar1->panelRect(index).width() << " px (" << when.toStdString()
                << ")";
        }
    }

private:
    std::unique_ptr<QTranslator> m_translator;
};

} // namespace

// At start-up, spinning, between spins and when a score is due: each status text there is.
TEST_F(CaptionsFit, everyCaptionShowsWholeInEveryLanguage)
{
    for (const QString &language : shippedLanguages()) {
        SCOPED_TRACE(language.isEmpty() ? "English" : language.toStdString());
        speak(language);
        expectAllWhole(QStringLiteral("at start-up"));
        newGame();
        expectAllWhole(QStringLiteral("a new game"));
        click(form->spin);
        expectAllWhole(QStringLiteral("spinning"));
        clock.advance(1000);
        expectAllWhole(QStringLiteral("after a spin"));
        holdAll();
        expectAllWhole(QStringLiteral("all held"));
    }
}
