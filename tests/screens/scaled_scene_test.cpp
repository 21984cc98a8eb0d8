// The main window on a scaled screen (run with QT_SCALE_FACTOR=2, and 1.5): the player sees the
// picture drawn for the screen, while a shot is still judged on the 1x target under the aim.
#include "testing/fakes.h"
#include "testing/fake_channel.h"

#include "assets/pictures.h"
#include "savedata/save_data.h"
#include "screens/form1.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <memory>
#include <optional>

namespace {

// The image pixel of a grab at `ratio` that holds the centre of picture pixel `p`.
QPoint centre_of(QPoint p, qreal ratio)
{
    return QPoint(static_cast<int>(std::floor((p.x() + 0.5) * ratio)),
                  static_cast<int>(std::floor((p.y() + 0.5) * ratio)));
}

// The cross is drawn smooth at the screen's resolution, so its pixels are red or nearly so.
bool reddish(QRgb c) { return qRed(c) >= 200 && qGreen(c) <= 60 && qBlue(c) <= 60; }

// A black pixel of the 1x target whose lower-right neighbour is white: a pointer that lands
// on the black pixel's lower-right part must not be taken for the white one.
QPoint black_above_white(const QImage& target)
{
    for (int y = 0; y + 1 < target.height(); ++y)
        for (int x = 0; x + 1 < target.width(); ++x)
            if ((target.pixel(x, y) & 0xffffff) == 0 && (target.pixel(x + 1, y + 1) & 0xffffff) == 0xffffff)
                return {x, y};
    return {-1, -1};
}

} // namespace

class ScaledSceneTest : public QObject {
    Q_OBJECT

private slots:
    void scene_shows_the_picture_for_the_screen();
    void shot_reads_the_1x_target_and_the_cross_shows_where_it_is();

private:
    ScriptedRandom m_random;
    MemoryStore m_store;
    FakeChannel m_music;

    std::unique_ptr<Form1> open(const ClubRecord& record)
    {
        m_store.write(kApplication, {{"設定", "BGM", "False"}});
        auto form = std::make_unique<Form1>(record, m_random, m_store, m_music);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("the main window was not exposed");
        return form;
    }
};

void ScaledSceneTest::scene_shows_the_picture_for_the_screen()
{
    const std::unique_ptr<Form1> form = open(new_game_record("弓子"));
    auto* scene = form->findChild<QWidget*>(QStringLiteral("Picture1"));
    QVERIFY(scene);
    const qreal ratio = scene->devicePixelRatioF();
    QVERIFY2(ratio > 1, "run this test with QT_SCALE_FACTOR above 1");
    const int scale = picture_scale(ratio);
    QCOMPARE(scale, 2);

    const QImage shown = scene->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage stored = picture("houkago", 0, scale);
    QCOMPARE(shown.size(), QSize(std::lround(396 * ratio), std::lround(196 * ratio)));
    if (ratio == scale) {
        // Pixel for pixel the 2x picture, not the 1x one blown up.
        QCOMPARE(shown, stored.copy(QRect(QPoint(0, 0), shown.size())).convertToFormat(QImage::Format_RGB32));
    } else {
        // Scaled down smoothly from the 2x picture: close to it everywhere.
        const QImage expected = stored.scaled(std::lround(398 * ratio), std::lround(199 * ratio),
                                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int far = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb a = shown.pixel(x, y), b = expected.pixel(x, y);
                if (std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))}) > 48)
                    ++far;
            }
        QVERIFY2(far < shown.width() * shown.height() / 50, qPrintable(QString::number(far)));
    }
    // The rules still hold the 1x picture.
    QCOMPARE(form->scene_image(), picture("houkago").convertToFormat(QImage::Format_RGB32));
}

void ScaledSceneTest::shot_reads_the_1x_target_and_the_cross_shows_where_it_is()
{
    ClubRecord record = new_game_record("弓子");
    record.kinnryoku = 2000;  // no wobble: the aim is the pixel under the pointer
    record.kata = 160;
    record.matomae = true;
    const std::unique_ptr<Form1> form = open(record);
    auto* scene = form->findChild<QWidget*>(QStringLiteral("Picture1"));
    const qreal ratio = scene->devicePixelRatioF();

    auto* practice = form->findChild<QComboBox*>(QStringLiteral("Combo1"));
    practice->setCurrentIndex(practice->findText(QStringLiteral("的前")));
    m_random.draws = {0.5, 0.1};
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QCOMPARE(form->scene_image(), picture("pmatomae").convertToFormat(QImage::Format_RGB32));

    const QPoint aim = black_above_white(picture("pmatomae"));
    QVERIFY(aim.x() >= 0);
    // The pointer on the last screen pixel of the black picture pixel, lower right: the
    // position arrives as a fraction just short of the white pixel.
    const QPointF last_screen_pixel(std::ceil((aim.x() + 1) * ratio) - 1, std::ceil((aim.y() + 1) * ratio) - 1);
    const QPointF at = last_screen_pixel / ratio;
    QVERIFY(at.x() > aim.x() + 0.3);
    m_random.draws = {0.5, 0.9, 0.5, 0.9};
    QMouseEvent move(QEvent::MouseMove, at, scene->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(scene, &move);
    QCOMPARE(QPoint(form->state().neraix, form->state().neraiy), aim);

    std::optional<QImage> under_notice;
    std::string notice;
    form->notice_hook = [&](const Notice& n) {
        if (!under_notice) {
            under_notice = scene->grab().toImage().convertToFormat(QImage::Format_RGB32);
            notice = n.text;
        }
    };
    m_random.draws = {0.5, 0.5, 0.5, 0.5};
    QMouseEvent press(QEvent::MouseButtonPress, at, scene->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(scene, &press);

    // Judged black: the practice gain of a black hit, 3 x 6 + 6.
    QCOMPARE(notice, std::string("的中"));
    QCOMPARE(form->state().kata, 160 + 24);

    // The cross in the shown picture runs through the centres of the 1x cross's pixels and
    // not beside them.
    QVERIFY(under_notice);
    const QImage& shown = *under_notice;
    int on = 0;
    for (int k = -45; k <= 45; ++k) {
        for (const QPoint p : {aim + QPoint(k, k), aim + QPoint(k, -k)}) {
            const QPoint d = centre_of(p, ratio);
            if (!shown.rect().contains(d) || !QRect(0, 0, 396, 196).contains(p))
                continue;
            QVERIFY2(reddish(shown.pixel(d)), qPrintable(QStringLiteral("no red at %1,%2").arg(p.x()).arg(p.y())));
            ++on;
            for (const QPoint beside : {p + QPoint(3, 0), p - QPoint(3, 0)}) {
                const QPoint b = centre_of(beside, ratio);
                if (shown.rect().contains(b) && std::abs(k) > 2)
                    QVERIFY2(!reddish(shown.pixel(b)), qPrintable(QStringLiteral("red beside the cross at %1,%2").arg(beside.x()).arg(beside.y())));
            }
        }
    }
    QVERIFY(on > 100);
}

QTEST_MAIN(ScaledSceneTest)
#include "scaled_scene_test.moc"
