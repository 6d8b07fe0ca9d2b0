#include "U_Datamodule_Library.h"

#include "PlatformTexts.h"
#include "Query.h"
#include "U_NORVA.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

TDataModule_Library* DataModule_Library = nullptr;

bool TGridLocalizer::LoadFromFile(const QString& path, int languageIndex) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&f);
    QStringList sections;
    QHash<QString, QHash<QString, QString>> all;
    QString current;
    while (!in.atEnd()) {
        QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';')) continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            current = line.mid(1, line.size() - 2);
            sections << current;
            continue;
        }
        int eq = line.indexOf('=');
        if (eq > 0 && !current.isEmpty()) all[current].insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    if (sections.isEmpty()) return false;
    Language = sections.at(std::min(languageIndex, int(sections.size()) - 1));
    texts_ = all.value(Language);
    Active = true;
    return true;
}

QString TGridLocalizer::Translate(const QString& key, const QString& fallback) const {
    if (!Active) return fallback;
    return texts_.value(key, fallback);
}

QString PastaExecutavel() {
    QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return QFileInfo(exe.symLinkTarget()).absolutePath();
}

QString SenhaRoleNorvaUser() {
    QString env = qEnvironmentVariable("NORVA_ROLE_PASSWORD");
    if (!env.isEmpty()) return env;
    for (const QString& dir : {PastaBiblioteca(), QStringLiteral("/etc/norva")}) {
        QFile f(dir + QStringLiteral("/tavrelib.conf"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        while (!f.atEnd()) {
            QString line = QString::fromUtf8(f.readLine()).trimmed();
            if (line.startsWith(QLatin1String("role_password="))) return line.mid(14).trimmed();
        }
    }
    return QString();
}

namespace {

// The system's own texts for what the platform shows.
void TextosDaPlataforma() {
    PlatformTexts& t = platformTexts();
    t.InvalidDate = QStringLiteral("'%1' não é uma data válida");
    t.PageOfPages = QStringLiteral("Página %1 de %2");
    t.PrintNotStarted = QStringLiteral("Não foi possível iniciar a impressão.");
    t.GridWithoutData = QStringLiteral("A grade não tem dados.");
    t.XlsLimits = QStringLiteral("A planilha %1 passa do limite do formato XLS (65536 linhas e 256 colunas).");
    t.FileNotCreated = QStringLiteral("Não foi possível criar o arquivo %1");
    t.FileNotWritten = QStringLiteral("Não foi possível gravar o arquivo %1: %2");
    t.InvalidSheetName = QStringLiteral("Nome de planilha inválido: %1");
    t.CellNotWritten = QStringLiteral("Erro ao gravar a célula (%1, %2): %3");
}

}  // namespace

TDataModule_Library::TDataModule_Library() {
    // queries that name no database use this one
    db::settings().defaultDatabaseName = Database1.DatabaseName;
    TextosDaPlataforma();
    Database1.AfterConnect = [this](db::TDatabase& d) { Database1AfterConnect(d); };
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::DataModuleCreate() {
    const QString arquivo = PastaExecutavel() + QStringLiteral("/traducaodevexpress.ini");
    if (!QFileInfo::exists(arquivo)) return;
    cxLocalizer.LoadFromFile(arquivo, 1);
}

void TDataModule_Library::Database1AfterConnect(db::TDatabase& Sender) {
    // SET ROLE NORVA_USER IDENTIFIED BY <password>: the password is checked by the database
    db::TQuery q(&Sender);
    q.SQL.SetText(QStringLiteral("select norva.confere_senha_role('NORVA_USER', :senha) ok from dual"));
    q.ParamByName(QStringLiteral("senha")).SetAsString(SenhaRoleNorvaUser());
    q.Open();
    if (!q.Fields(0).AsBoolean())
        throw db::EDatabaseError(QStringLiteral("senha inválida ou ausente para a função NORVA_USER"), QStringLiteral("28P01"),
                                 QStringLiteral("SET ROLE NORVA_USER"));
    q.SQL.SetText(QStringLiteral("SET ROLE NORVA_USER"));
    q.ExecSQL();
    q.SQL.SetText(QStringLiteral("CALL NORVA.SET_NLS_PARAMETERS()"));
    q.ExecSQL();
    q.SQL.SetText(QStringLiteral("CALL NORVA_PKG_NORVA.SET_EMPRESA(:empresa)"));
    bool ok = false;
    double empresa = Sender.ParamValue(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(ok ? empresa : 1);
    q.ExecSQL();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    db::TQuery q(QStringLiteral("Data_Base"));
    q.SQL.SetText(QStringLiteral("CALL NORVA_PKG_NORVA.SET_EMPRESA(:empresa)"));
    q.ParamByName(QStringLiteral("empresa")).SetAsFloat(codigo_empresa);
    q.ExecSQL();
}
