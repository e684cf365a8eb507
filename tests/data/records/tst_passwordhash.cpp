/*
 * Checks that TPasswordHash::Make turns a password into a stored text that TPasswordHash::Verify
 * accepts only for that same password. The stored text has four '$'-separated parts, and the
 * malformed rows change them one at a time: scheme, iteration count, salt and hash. Verify must
 * refuse every such change, and also texts with too few or too many parts.
 */
#include "PasswordHash.h"

#include <QTest>

class TestPasswordHash : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("wrong");

        QTest::newRow("ascii") << "secret" << "Secret";
        // Each wrong password is a near miss: here it is the right one with its last character
        // dropped.
        QTest::newRow("chinese") << "口令123" << "口令12";
        QTest::newRow("empty") << "" << " ";
        // The password contains the same '$' that separates the stored parts, so that separator
        // inside a password must not upset Make or Verify.
        QTest::newRow("dollar signs") << "a$b$c$d" << "a$b$c";
    }

    void roundTrip()
    {
        QFETCH(QString, password);
        QFETCH(QString, wrong);
        const QString stored = TPasswordHash::Make(password);
        // The plain password must not appear in the stored text; an empty password is exempt
        // because every string contains it.
        QVERIFY(!stored.contains(password) || password.isEmpty());
        QVERIFY(TPasswordHash::Verify(password, stored));
        QVERIFY(!TPasswordHash::Verify(wrong, stored));
        // The stored text fits its column.
        QVERIFY(stored.size() <= 160);
    }

    void saltedHashesDiffer()
    {
        const QString first = TPasswordHash::Make("secret");
        const QString second = TPasswordHash::Make("secret");
        // Make draws a fresh salt each time, so two texts for one password differ, yet both must
        // verify.
        QVERIFY(first != second);
        QVERIFY(TPasswordHash::Verify("secret", first));
        QVERIFY(TPasswordHash::Verify("secret", second));
    }

    void malformed_data()
    {
        // One genuine stored text, split on '$', supplies the unchanged parts for each row below.
        const QStringList good = TPasswordHash::Make("secret").split('$');
        QTest::addColumn<QString>("stored");

        QTest::newRow("empty") << "";
        QTest::newRow("the password itself") << "secret";
        QTest::newRow("three parts") << QStringList(good.mid(0, 3)).join('$');
        QTest::newRow("five parts") << (good.join('$') + "$x");
        QTest::newRow("other scheme") << QStringList{"md5", good[1], good[2], good[3]}.join('$');
        QTest::newRow("iterations not a number") << QStringList{good[0], "many", good[2], good[3]}.join('$');
        QTest::newRow("no iterations") << QStringList{good[0], "0", good[2], good[3]}.join('$');
        QTest::newRow("other iteration count") << QStringList{good[0], "1000", good[2], good[3]}.join('$');
        QTest::newRow("no hash") << QStringList{good[0], good[1], good[2], ""}.join('$');
        QTest::newRow("cut hash") << QStringList{good[0], good[1], good[2], good[3].left(20)}.join('$');
        QTest::newRow("other salt") << QStringList{good[0], good[1], "AAAAAAAAAAAAAAAAAAAAAA==", good[3]}.join('$');
    }

    void malformed()
    {
        QFETCH(QString, stored);
        QVERIFY(!TPasswordHash::Verify("secret", stored));
    }
};

QTEST_APPLESS_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
