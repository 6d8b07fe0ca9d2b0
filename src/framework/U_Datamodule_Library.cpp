#include "U_Datamodule_Library.h"

#include "Dialogs.h"
#include "PlatformTexts.h"
#include "Query.h"
#include "U_NORVA.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <cerrno>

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

// The system's own texts for what the platform shows, in the session's language: the
// platform's messages, the titles of the message boxes and Qt's standard buttons.
void TextosDaPlataforma(int idioma) {
  PlatformTexts& t = platformTexts();
  const auto texto = [idioma](const char* pt, const char* es, const char* en) {
    return QString::fromUtf8(idioma == lgSpanish ? es : idioma == lgEnglish ? en : pt);
  };
  t.InvalidDate = texto("'%1' não é uma data válida", "'%1' no es una fecha válida", "'%1' is not a valid date");
  t.PageOfPages = texto("Página %1 de %2", "Página %1 de %2", "Page %1 of %2");
  t.PrintNotStarted = texto("Não foi possível iniciar a impressão.", "No fue posible iniciar la impresión.",
                            "Printing could not be started.");
  t.GridWithoutData = texto("A grade não tem dados.", "La cuadrícula no tiene datos.", "The grid has no data.");
  t.XlsLimits = texto("A planilha %1 passa do limite do formato XLS (65536 linhas e 256 colunas).",
                      "La hoja %1 excede el límite del formato XLS (65536 filas y 256 columnas).",
                      "Sheet %1 exceeds the XLS limits (65536 rows and 256 columns).");
  t.FileNotCreated = texto("Não foi possível criar o arquivo %1", "No fue posible crear el archivo %1",
                           "Could not create the file %1");
  t.FileNotWritten = texto("Não foi possível gravar o arquivo %1: %2", "No fue posible grabar el archivo %1: %2",
                           "Could not write the file %1: %2");
  t.InvalidSheetName = texto("Nome de planilha inválido: %1", "Nombre de hoja inválido: %1", "Invalid sheet name: %1");
  t.CellNotWritten = texto("Erro ao gravar a célula (%1, %2): %3", "Error al grabar la celda (%1, %2): %3",
                           "Could not write the cell (%1, %2): %3");
  t.IoError = texto("Erro de E/S %1: %2", "Error de E/S %1: %2", "I/O error %1: %2");
  t.IoReadOnly =
      texto("%1: o arquivo é somente leitura", "%1: el archivo es de solo lectura", "%1: the file is read-only");
  t.IoFolderNotWritable =
      texto("%1: a pasta %2 não aceita novos arquivos, e o arquivo é gravado ao lado do que ele substitui",
            "%1: la carpeta %2 no acepta archivos nuevos, y el archivo se graba al lado del que sustituye",
            "%1: the folder %2 is not writable, and the file is written beside the one it replaces");
  t.IoNotOpen = texto("arquivo não aberto", "archivo no abierto", "file not open");
  // what a file's creation, writing, closing and renaming can meet
  const struct {
    int codigo;
    const char *pt, *es, *en;
  } motivos[] = {
      {EACCES, "Permissão negada", "Permiso denegado", "Permission denied"},
      {EPERM, "Operação não permitida", "Operación no permitida", "Operation not permitted"},
      {ENOENT, "Arquivo ou pasta inexistente", "No existe el archivo o la carpeta", "No such file or directory"},
      {ENOTDIR, "Um nome do caminho não é uma pasta", "Un nombre de la ruta no es una carpeta", "Not a directory"},
      {EISDIR, "O caminho é uma pasta", "La ruta es una carpeta", "Is a directory"},
      {EEXIST, "O arquivo já existe", "El archivo ya existe", "File exists"},
      {EROFS, "Sistema de arquivos somente leitura", "Sistema de archivos de solo lectura", "Read-only file system"},
      {ENOSPC, "Não há espaço livre no disco", "No queda espacio en el disco", "No space left on device"},
      {EDQUOT, "Cota de disco excedida", "Cuota de disco excedida", "Disk quota exceeded"},
      {EFBIG, "Arquivo grande demais", "Archivo demasiado grande", "File too large"},
      {EIO, "Erro de entrada/saída no disco", "Error de entrada/salida en el disco", "Input/output error"},
      {ELOOP, "Níveis demais de links simbólicos", "Demasiados niveles de enlaces simbólicos",
       "Too many levels of symbolic links"},
      {ENAMETOOLONG, "Nome de arquivo longo demais", "Nombre de archivo demasiado largo", "File name too long"},
      {EMFILE, "Arquivos abertos demais", "Demasiados archivos abiertos", "Too many open files"},
      {ENFILE, "Arquivos abertos demais no sistema", "Demasiados archivos abiertos en el sistema",
       "Too many open files in system"},
      {EBUSY, "Arquivo ou recurso ocupado", "Archivo o recurso ocupado", "Device or resource busy"},
      {ETXTBSY, "Arquivo em uso", "Archivo en uso", "Text file busy"},
      {EXDEV, "O arquivo não pode ser movido para outro disco", "El archivo no puede moverse a otro disco",
       "Invalid cross-device link"},
      {EINVAL, "Argumento inválido", "Argumento inválido", "Invalid argument"},
      {EBADF, "Descritor de arquivo inválido", "Descriptor de archivo inválido", "Bad file descriptor"},
      {EINTR, "Chamada interrompida", "Llamada interrumpida", "Interrupted system call"},
      {ENXIO, "Dispositivo inexistente", "No existe el dispositivo", "No such device or address"},
      {ESTALE, "Arquivo de rede inválido", "Archivo de red inválido", "Stale file handle"},
  };
  t.IoReasons.clear();
  for (const auto& m : motivos) t.IoReasons.insert(m.codigo, texto(m.pt, m.es, m.en));
  // the class library's message box titles; Qt's own translation for its standard buttons
  const struct {
    TMsgDlgType tipo;
    const char *pt, *es, *en;
  } titulos[] = {{TMsgDlgType::mtWarning, "Aviso", "Advertencia", "Warning"},
                 {TMsgDlgType::mtError, "Erro", "Error", "Error"},
                 {TMsgDlgType::mtInformation, "Informação", "Información", "Information"},
                 {TMsgDlgType::mtConfirmation, "Confirmação", "Confirmación", "Confirm"}};
  for (const auto& tt : titulos) Dialogs().SetTypeTitle(tt.tipo, texto(tt.pt, tt.es, tt.en));
  Dialogs().SetButtonCaption(mbAll, texto("&Todos", "&Todos", "&All"));
  UseQtTranslations(idioma);
}

}  // namespace

TDataModule_Library::TDataModule_Library() {
  // queries that name no database use this one
  db::settings().defaultDatabaseName = Database1.DatabaseName;
  TextosDaPlataforma(siLangDispatcher_Main.ActiveLanguage());
  idioma_ = QObject::connect(&siLangDispatcher_Main, &LanguageDispatcher::LanguageChanged,
                             [](int idioma) { TextosDaPlataforma(idioma); });
  Database1.AfterConnect = [this](db::TDatabase& d) { Database1AfterConnect(d); };
  DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() {
  QObject::disconnect(idioma_);
  UseQtTranslations(lgEnglish);  // the library's translator goes with it
}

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
    throw db::EDatabaseError(QStringLiteral("senha inválida ou ausente para a função NORVA_USER"),
                             QStringLiteral("28P01"), QStringLiteral("SET ROLE NORVA_USER"));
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
