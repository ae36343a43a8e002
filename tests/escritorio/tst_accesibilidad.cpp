// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Los desarrolladores de Clima
// The window for someone who uses a screen reader or only the keyboard: what
// assistive technology reads, what it is told when the status changes, the
// Tab order and the refresh shortcuts.
#include "apoyo_ventana.h"
#include "servicio_prueba.h"
#include "window/app_clima.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <memory>

namespace {

// Looks a widget up by its objectName at any depth, so renaming one in the window breaks the tests
// here. A missing widget aborts the whole run through qFatal, which spares callers a check for
// that case. Qt keeps the returned interface in its own cache; callers must not delete it.
QAccessibleInterface *accesible(const QWidget &ventana, const QString &nombre)
{
    auto *widget = ventana.findChild<QWidget *>(nombre);
    if (!widget)
        qFatal("the window has no %s", qPrintable(nombre));
    return QAccessible::queryAccessibleInterface(widget);
}

// What a screen reader is told, as it is told: which label, and the text it
// then reads from it.
struct Anuncio
{
    QString objeto;
    QString descripcion;
    // QList::contains needs this to find one label and text pair among the recorded ones.
    bool operator==(const Anuncio &otro) const
    {
        return objeto == otro.objeto && descripcion == otro.descripcion;
    }
};

// At file scope because QAccessible takes a plain function as its handler, with no room for a
// context. init() empties it, so a test sees just the changes made since it began.
QList<Anuncio> anuncios;

// The description is read while the event is being delivered, as a screen reader would do it. A
// label that sent the event before setting its new text would be recorded here with the old one.
void escuchar(QAccessibleEvent *evento)
{
    if (evento->type() == QAccessible::DescriptionChanged)
        anuncios.append({evento->object()->objectName(),
                         evento->accessibleInterface()->text(QAccessible::Description)});
}

} // namespace

// Each test starts its own service and then builds a window, whose constructor already runs the
// first query to its end. That is why replies are queued before the window exists and why request
// counts start from one. Declaring the service first also means the window is destroyed before it.
class TestAccesibilidad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nombres_y_papeles_data();
    void nombres_y_papeles();
    void etiquetas_dicen_su_texto();
    void cambios_de_estado_se_anuncian();
    void tab_va_del_campo_al_boton();
    void atajos_actualizan_data();
    void atajos_actualizan();

private:
    std::unique_ptr<CarpetaActual> carpeta;
};

void TestAccesibilidad::initTestCase()
{
    confiar_en_ca_prueba();
    QPlatformAccessibility *plataforma =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(plataforma);
    // Qt drops accessibility events while accessibility is inactive, and a test run has no screen
    // reader to switch it on. Without this the handler would record nothing.
    plataforma->setActive(true);
    // An installed handler receives the events in place of the platform, for the rest of the run.
    QAccessible::installUpdateHandler(escuchar);
}

// Runs before every test function and every data row, so rows share neither folder nor
// announcements.
void TestAccesibilidad::init()
{
    carpeta = std::make_unique<CarpetaActual>();
    anuncios.clear();
}

void TestAccesibilidad::cleanup()
{
    // The window is local to the test function, so it is already gone when the folder is released.
    carpeta.reset();
}

void TestAccesibilidad::nombres_y_papeles_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QAccessible::Role>("papel");
    QTest::addColumn<QString>("nombre");

    QTest::newRow("enlace") << "lbl_banner" << QAccessible::StaticText << "Servicio de MIRAVELO";
    QTest::newRow("rótulo") << "lbl_ciudad" << QAccessible::StaticText << "Ciudad";
    // The field bears the same name as its caption; the role is what tells the two rows apart.
    QTest::newRow("campo") << "entrada_ciudad" << QAccessible::EditableText << "Ciudad";
    QTest::newRow("botón") << "btn_buscar" << QAccessible::Button << "Actualizar";
    QTest::newRow("tarjeta") << "card_widget" << QAccessible::Client << "Tiempo actual";
    QTest::newRow("icono") << "lbl_icono" << QAccessible::StaticText << "Icono del tiempo";
    QTest::newRow("temperatura") << "lbl_temp_grande" << QAccessible::StaticText << "Temperatura";
    QTest::newRow("condición") << "lbl_condicion" << QAccessible::StaticText << "Condición";
    QTest::newRow("detalles") << "lbl_detalles" << QAccessible::StaticText << "Detalles";
    QTest::newRow("estado") << "lbl_estado" << QAccessible::StaticText << "Estado";
}

void TestAccesibilidad::nombres_y_papeles()
{
    QFETCH(QString, widget);
    QFETCH(QAccessible::Role, papel);
    QFETCH(QString, nombre);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    AppClima ventana;

    QAccessibleInterface *interfaz = accesible(ventana, widget);
    QVERIFY(interfaz);
    QCOMPARE(interfaz->text(QAccessible::Name), nombre);
    QCOMPARE(interfaz->role(), papel);
}

void TestAccesibilidad::etiquetas_dicen_su_texto()
{
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    // The failed first query leaves the card with its initial texts, so the descriptions can be
    // checked before any weather arrives.
    servicio.encolar(Respuesta::html(503));
    AppClima ventana;

    // The fixed names hide the texts from a screen reader unless the
    // descriptions carry them: before the first update, and after it.
    const QStringList etiquetas{QStringLiteral("lbl_icono"), QStringLiteral("lbl_temp_grande"),
                                QStringLiteral("lbl_condicion"), QStringLiteral("lbl_detalles")};
    QStringList descripciones;
    for (const QString &nombre : etiquetas)
        descripciones << accesible(ventana, nombre)->text(QAccessible::Description);
    QCOMPARE(descripciones, TARJETA_INICIAL);
    QCOMPARE(accesible(ventana, QStringLiteral("lbl_estado"))->text(QAccessible::Description),
             ESTADO_ERROR_SERVICIO);

    // The queue is empty by now and the service gives its default good reply. The click returns
    // once the query is over, so the texts can be read straight away.
    QTest::mouseClick(boton_actualizar(ventana), Qt::LeftButton);
    descripciones.clear();
    for (const QString &nombre : etiquetas)
        descripciones << accesible(ventana, nombre)->text(QAccessible::Description);
    QCOMPARE(descripciones, tarjeta_sol(QStringLiteral("Cordoba")));
    QCOMPARE(accesible(ventana, QStringLiteral("lbl_estado"))->text(QAccessible::Description),
             ESTADO_ACTUALIZADO);

    // The caption names the field it stands for.
    const auto rotula =
        accesible(ventana, QStringLiteral("lbl_ciudad"))->relations(QAccessible::Labelled);
    // Exactly one relation; a failure here also returns before first() is called on an empty list.
    QCOMPARE(rotula.size(), 1);
    QCOMPARE(rotula.first().first->object(), campo_ciudad(ventana));
}

void TestAccesibilidad::cambios_de_estado_se_anuncian()
{
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    servicio.encolar(Respuesta::j1());
    servicio.encolar(Respuesta::html(404));
    AppClima ventana;
    QTest::mouseClick(boton_actualizar(ventana), Qt::LeftButton);

    QStringList del_estado;
    for (const Anuncio &anuncio : std::as_const(anuncios))
        if (anuncio.objeto == QStringLiteral("lbl_estado"))
            del_estado.append(anuncio.descripcion);
    const QString consultando = QStringLiteral("Consultando localhost...");
    // The whole sequence in order: building the window gives the initial text, the querying text
    // and the success of the first reply; the click gives the querying text again and the 404's
    // error. A repeated or skipped announcement fails the comparison.
    QCOMPARE(del_estado, QStringList({ESTADO_INICIAL, consultando, ESTADO_ACTUALIZADO, consultando,
                                      ESTADO_ERROR_SERVICIO}));
    // The card's new values are announced too.
    QVERIFY(anuncios.contains(Anuncio{QStringLiteral("lbl_temp_grande"), QStringLiteral("23°C")}));
}

void TestAccesibilidad::tab_va_del_campo_al_boton()
{
    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    AppClima ventana;
    ventana.show();
    // Qt reports no focus widget until the window is active, so the focus checks must wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&ventana));

    // The window opens with the city field ready for typing.
    QCOMPARE(QApplication::focusWidget(), campo_ciudad(ventana));
    QTest::keyClick(campo_ciudad(ventana), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), boton_actualizar(ventana));
    QTest::keyClick(boton_actualizar(ventana), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), campo_ciudad(ventana));

    // Space on the button and Enter in the field both query.
    QTest::keyClick(campo_ciudad(ventana), Qt::Key_Tab);
    QTest::keyClick(boton_actualizar(ventana), Qt::Key_Space);
    // One request from building the window plus one from Space; Enter below makes the third.
    QCOMPARE(servicio.peticiones().size(), 2);
    QTest::keyClick(boton_actualizar(ventana), Qt::Key_Backtab);
    QTest::keyClick(campo_ciudad(ventana), Qt::Key_Return);
    QCOMPARE(servicio.peticiones().size(), 3);
    QCOMPARE(estado(ventana), ESTADO_ACTUALIZADO);
}

void TestAccesibilidad::atajos_actualizan_data()
{
    QTest::addColumn<QKeyCombination>("tecla");

    QTest::newRow("F5") << QKeyCombination(Qt::Key_F5);
    QTest::newRow("Ctrl+R") << QKeyCombination(Qt::CTRL | Qt::Key_R);
}

void TestAccesibilidad::atajos_actualizan()
{
    QFETCH(QKeyCombination, tecla);

    ServicioPrueba servicio;
    QVERIFY2(servicio.escuchar(), qPrintable(servicio.error()));
    AppClima ventana;
    ventana.show();
    QVERIFY(QTest::qWaitForWindowActive(&ventana));
    // A city other than the initial one, so that the path of request 1 proves the shortcut reads
    // the field as it stands. Request 0 came from building the window.
    campo_ciudad(ventana)->setText(QStringLiteral("Rosario"));

    // From the field, which takes most keys, and from the button.
    QTest::keyClick(campo_ciudad(ventana), tecla.key(), tecla.keyboardModifiers());
    QCOMPARE(servicio.peticiones().size(), 2);
    QCOMPARE(servicio.peticiones()[1].ruta, QByteArray("/Rosario?format=j1"));
    QCOMPARE(estado(ventana), ESTADO_ACTUALIZADO);
    // The third request shows that the shortcut belongs to the window and not to the field alone.
    QTest::keyClick(boton_actualizar(ventana), tecla.key(), tecla.keyboardModifiers());
    QCOMPARE(servicio.peticiones().size(), 3);
}

// Widgets need the QApplication that this macro creates.
QTEST_MAIN(TestAccesibilidad)
#include "tst_accesibilidad.moc"
