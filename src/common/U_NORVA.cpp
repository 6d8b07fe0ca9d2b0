#include "U_NORVA.h"

#include "Rotinas.h"
#include "TextFile.h"

#include <QFileInfo>
#include <dlfcn.h>

using db::TQuery;
using db::Variant;
using db::VarType;

bool LogAuditoriaLiberado = false;

namespace {
const QString kBase = QStringLiteral("Data_Base");
}

void GravaLogAuditoria(QString& Observacao, const QString& Acao, const QString& NomeForm) {
  Variant ativa = ValorConfiguracao(QStringLiteral("ativa_log_auditoria"));
  bool ligado = false;
  try {
    ligado = !ativa.isNull() && ativa.toDouble() == 0;
  } catch (const db::EConvertError&) {
    ligado = false;
  }
  if (!ligado) return;
  if (UsuarioAtual() == QLatin1String("NORVA")) return;
  if (!LogAuditoriaLiberado) return;

  // One block: insert, commit, and any error swallowed. Inside an open transaction the
  // commit takes the caller's work with it, as the block always did.
  TQuery q(kBase);
  db::TDatabase* base = q.Database();
  const bool emTransacao = base->InTransaction();
  try {
    {
      db::Transaction escopo(*base);
      q.SQL.SetText(
          QStringLiteral("insert into /*PRG# LOG*/ NORVA.LOG_NORVA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)\n"
                         "    values (SESSION_USER, NORVA.SYSDATE(), :form, :action, :log )"));
      q.ParamByName(QStringLiteral("form")).SetAsString(NomeForm);
      q.ParamByName(QStringLiteral("action")).SetAsString(Acao);
      q.ParamByName(QStringLiteral("log")).SetAsString(Observacao);
      q.ExecSQL();
      escopo.commit();
    }
    if (emTransacao) base->Commit();
  } catch (const std::exception&) {
    try {
      if (emTransacao && base->InTransaction()) base->Commit();
    } catch (const std::exception&) {
    }
  }
}

QString NomeEmpresa(double CodigoEmpresa) {
  if (CodigoEmpresa <= 0) return QStringLiteral("<Todas>");
  TQuery q(kBase);
  q.SQL.SetText(QStringLiteral("select RAZAO_SOCIAL NOME from NORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
  q.ParamByName(QStringLiteral("empresa")).SetAsFloat(CodigoEmpresa);
  q.Open();
  if (q.IsEmpty()) return QString();
  return q.FieldByName(QStringLiteral("NOME")).AsString().toUpper();
}

std::optional<QImage> LogotipoEmpresa() {
  try {
    TQuery q(kBase);
    q.SQL.SetText(
        QStringLiteral("SELECT LOGOTIPO FROM NORVA_FIS.EMPRESA\n"
                       " WHERE CODIGO_EMPRESA = NORVA_PKG_NORVA.GET_EMPRESA()"));
    q.Open();
    if (q.IsEmpty() || q.Fields(0).IsNull()) return std::nullopt;
    QImage img;
    if (!img.loadFromData(q.Fields(0).AsBytes()) || img.isNull()) return std::nullopt;
    return img;
  } catch (...) {
    return std::nullopt;
  }
}

Variant EmpresaAtual() {
  TQuery q(kBase);
  q.SQL.SetText(QStringLiteral("select NORVA_PKG_NORVA.Get_Empresa() EMPRESA from dual"));
  q.Open();
  Variant v = q.Fields(0).Value();
  return v.isNull() ? v : Variant(int(v.toLongLong()));
}

QString UsuarioAtual() {
  TQuery q(kBase);
  q.SQL.SetText(
      QStringLiteral("select session_user \"USER\" from dual"));  // the user who logged in, whatever role is set
  q.Open();
  return q.Fields(0).AsString();
}

QDateTime DataServidor() {
  TQuery q(kBase);
  q.SQL.SetText(QStringLiteral("SELECT NORVA.SYSDATE() \"Data\" FROM DUAL"));
  q.Open();
  return q.Fields(0).AsDateTime();
}

Variant ValorConfiguracao(const QString& Coluna) {
  TQuery q(kBase);
  q.SQL.SetText(QStringLiteral("SELECT ") + Coluna + QStringLiteral(" FROM NORVA.CONFIG_NORVA"));
  q.Open();
  if (q.IsEmpty()) return Variant::null();
  return q.Fields(0).Value();
}

Variant BuscaValor(const QString& Tabela, const QString& Campo, const QString& Chave, const QString& Filtro,
                   const Variant& Valor) {
  TQuery q(kBase);
  q.SQL.Add(QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM ") + Tabela + QStringLiteral(" WHERE ") + Chave +
            QStringLiteral(" = :1"));
  if (!Filtro.isEmpty()) q.SQL.Add(QStringLiteral("AND (") + Filtro + QStringLiteral(")"));
  q.ParamByName(QStringLiteral("1")).SetAsString(Valor.toString());
  q.Open();
  if (q.IsEmpty()) return Variant::null();
  return q.Fields(0).Value();
}

double ProximoSequencial(const QString& Sequence) {
  const QString nome = TrimControl(Sequence);
  try {
    TQuery q(kBase);
    q.SQL.SetText(QStringLiteral("SELECT nextval(:sequencia) SEQUENCIAL FROM DUAL"));
    q.ParamByName(QStringLiteral("sequencia")).SetAsString(nome);
    q.Open();
    return q.FieldByName(QStringLiteral("SEQUENCIAL")).AsFloat();
  } catch (const std::exception&) {
    throw Exception(QStringLiteral("Sequence ") + nome + QStringLiteral(" não existe!"));
  }
}

void LimpaChaveClausulaIn(int Chave) {
  TQuery q(kBase);
  q.SQL.SetText(QStringLiteral("DELETE FROM NORVA.CLAUSULA_IN WHERE CHAVE = :Chave"));
  q.ParamByName(QStringLiteral("Chave")).SetAsInteger(Chave);
  q.ExecSQL();
}

void GravaValorClausulaIn(int Chave, const Variant& Valor) {
  QString coluna;
  switch (Valor.type()) {
    case VarType::Int:
    case VarType::Double:
    case VarType::Currency:
      coluna = QStringLiteral("NUMERO ) ");
      break;
    case VarType::Date:
      coluna = QStringLiteral("DATA )");
      break;
    case VarType::String:
      coluna = QStringLiteral("CARACTER ) ");
      break;
    default:
      throw Exception(QStringLiteral("Tipo de dado inválido!"));
  }
  TQuery q(kBase);
  q.SQL.Add(QStringLiteral("INSERT INTO NORVA.CLAUSULA_IN ( CHAVE , "));
  q.SQL.Add(coluna);
  q.SQL.Add(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
  q.ParamByName(QStringLiteral("CHAVE")).SetAsInteger(Chave);
  // the value travels as text in the database's own form and the column converts it
  auto texto = db::sqlParamText(Valor, QStringLiteral("DADOS"), q.SQL.Text());
  q.ParamByName(QStringLiteral("DADOS")).SetAsString(texto ? QString::fromUtf8(*texto) : QString());
  q.ExecSQL();
}

QString PastaBiblioteca() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&PastaBiblioteca), &info) && info.dli_fname)
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
  return QString();
}

int ValidaInscricaoEstadual(const QString& IE, const QString& UF) {
  if (IE == QLatin1String("ISENTO")) return 0;
  QString semPontos = IE;
  semPontos.remove('.');
  const QString caminho = PastaBiblioteca() + QStringLiteral("/libDllInscE32.so");
  void* lib = dlopen(caminho.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) throw Exception(QStringLiteral("DllInscE32.Dll Checagem Inscrição Estadual não carregada"));
  using Consiste = int (*)(const char*, const char*);
  auto entrada = reinterpret_cast<Consiste>(dlsym(lib, "ConsisteInscricaoEstadual"));
  if (!entrada) {
    dlclose(lib);
    throw Exception(QStringLiteral("Entrypoint Download não encontrado em DllInscE32.Dll Checagem Inscrição Estadual"));
  }
  QByteArray ie = toWindows1252(semPontos), uf = toWindows1252(UF);
  int r = entrada(ie.constData(), uf.constData());
  dlclose(lib);
  return r;
}

QString SubstituiTexto(const QString& Texto, const QString& Procura, const QString& Troca) {
  if (Procura.isEmpty()) return Texto;
  QString out;
  int from = 0;
  for (;;) {
    int at = Texto.indexOf(Procura, from, Qt::CaseSensitive);
    if (at < 0) break;
    out += Texto.mid(from, at - from) + Troca;
    from = at + int(Procura.size());
  }
  return out + Texto.mid(from);
}

void AlternaTrechoSQL(TQuery& Query, const QStringList& Trechos, bool Ativar) {
  QString texto = Query.SQL.Text();
  for (const QString& n : Trechos) {
    const QString ativoIni = QStringLiteral("/*") + n + QStringLiteral("(I)*/");
    const QString ativoFim = QStringLiteral("/*") + n + QStringLiteral("(F)*/");
    const QString desligIni = QStringLiteral("/*") + n + QStringLiteral("(R)");
    const QString desligFim = n + QStringLiteral("(R)*/");
    const QString& ini = Ativar ? desligIni : ativoIni;
    const QString& fim = Ativar ? desligFim : ativoFim;
    const QString& novoIni = Ativar ? ativoIni : desligIni;
    const QString& novoFim = Ativar ? ativoFim : desligFim;
    for (;;) {
      int a = texto.indexOf(ini);
      if (a < 0) break;
      int b = texto.indexOf(fim, a + int(ini.size()));
      if (b < 0) break;  // a start marker without its end: leave the text as it is
      int end = b + int(fim.size());
      QString trecho = texto.mid(a, end - a);
      trecho = SubstituiTexto(trecho, ini, novoIni);
      trecho = SubstituiTexto(trecho, fim, novoFim);
      trecho = Ativar ? SubstituiTexto(trecho, QStringLiteral("::"), QStringLiteral(":"))
                      : SubstituiTexto(trecho, QStringLiteral(":"), QStringLiteral("::"));
      texto = texto.left(a) + trecho + texto.mid(end);
    }
  }
  if (texto != Query.SQL.Text()) Query.SQL.SetText(texto);
}

QString JuntaLinhas(const QString& Texto) {
  QString t = Texto;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace('\r', '\n');
  QStringList linhas = t.split('\n');
  if (t.endsWith('\n')) linhas.removeLast();
  QString out;
  for (const QString& l : linhas) out += TrimControl(l) + ' ';
  return TrimControl(out);
}

Variant Iif(const Variant& Condicao, const Variant& Verdadeiro, const Variant& Falso) {
  return Condicao.toBool() ? Verdadeiro : Falso;
}

void LeParametrosBDE(QString& Texto) {
  TQuery q(kBase);
  q.SQL.SetText(QStringLiteral("select * from norva.norva_session where name like '*BDE*%' order by n_value"));
  q.Open();
  QString out;
  while (!q.Eof()) {
    QString nome = SubstituiTexto(q.FieldByName(QStringLiteral("name")).AsString(), QStringLiteral("*BDE*"), QString());
    out += nome + '=' + q.FieldByName(QStringLiteral("c_value")).AsString() + QStringLiteral("\r\n");
    q.Next();
  }
  q.SQL.SetText(QStringLiteral("delete from norva.norva_session where name like '*BDE*%'"));
  q.ExecSQL();
  Texto = out;
}
