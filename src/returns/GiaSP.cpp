// GIA of São Paulo: the pre-formatted records CR=01 to CR=31.

#include "ArquivoRetorno.h"
#include "Gia.h"
#include "GiaSql.h"
#include "Query.h"

#include "Dialogs.h"

#include <QHash>
#include <QStringList>

#include <cstring>

namespace retornos {

namespace {

const Record kCR01("CR=01", 30,
                   {{Lit("CR_REGISTRO_MESTRE", 1, 2, "01"), Lit("TIPODOCTO", 3, 2, "01"), Dat("DATAGERACAO", 5, 8),
                     Num("HORAGERACAO", 13, 6), Num("VERSAOFRONTEND", 19, 4), Num("VERSAOPREF", 23, 4),
                     Lit("Q05", 27, 4, "0001")}});

const Record kCR05("CR=05", 165,
                   {{Lit("CR_CABECALHO", 1, 2, "05"),
                     Cod("IE", 3, 12),
                     Cod("CGC", 15, 14),
                     Zeros(29, 7),
                     Lit("REGTRIB", 36, 2, "01"),
                     Dat("REFGIA", 38, 6, "yyyyMM", '0'),
                     Zeros(44, 6),
                     Lit("TIPO", 50, 2, "01"),
                     Lit("MOVIMENTO", 52, 1, "1"),
                     Lit("TRANSMITIDA", 53, 1, "0"),
                     Val("SALDOCREDPERIODOANT", 54, 15),
                     Zeros(69, 15),
                     Num("ORIGEMSOFTWARE", 84, 14),
                     Lit("ORIGEMPREDIG", 98, 1, "0"),
                     Zeros(99, 15),
                     Zeros(114, 32),
                     Zeros(146, 4),
                     Val("Q10", 150, 4, "0"),
                     Val("Q20", 154, 4, "0"),
                     Val("Q30", 158, 4, "0"),
                     Val("Q31", 162, 4, "0")}});

const Record kCR10("CR=10", 147,
                   {{Lit("CR_CFOP", 1, 2, "10"), Num("CODIGO_NATUREZA_OPERACAO", 3, 6), Val("VALOR_CONTABIL", 9, 15),
                     Val("BASE_CALCULO", 24, 15), Val("IMPOSTO", 39, 15), Val("ISENTA", 54, 15), Val("OUTRAS", 69, 15),
                     Zeros(84, 15), Val("IMP_RET_SUBSTITUTO_ST", 99, 15), Val("IMP_RET_SUBSTITUIDO", 114, 15),
                     Val("OUTROS_IMPOSTOS", 129, 15), Val("Q14", 144, 4, "0")}});

const Record kCR14("CR=14", 144,
                   {{Lit("CR_DETALHES_INTERESTADUAIS", 1, 2, "14"), Num("UF", 3, 2), Val("VALOR_CONTABIL_1", 5, 15),
                     Val("BASE_CALCULO_1", 20, 15), Zeros(35, 15), Zeros(50, 15), Val("IMPOSTOS", 65, 15),
                     Val("OUTRAS", 80, 15), Val("ICMS_COBRADO_ST", 95, 15), Zeros(110, 15),
                     Val("OUTROS_PRODUTOS", 125, 15), Num("BENEF", 140, 1), Val("Q18", 141, 4, "0")}});

const Record kCR18("CR=18", 50,
                   {{Lit("CR_ZFM_ALC", 1, 2, "18"), Num("NF", 3, 6), Dat("DATA", 9, 8, "yyyyMMdd", '0'),
                     Val("VALOR", 17, 15), Cod("CNPJ_DEST", 32, 14), Num("MUNICIPIO_DEST", 46, 5)}});
const Record kCR18_0210("CR=18", 53,
                        {{Lit("CR_ZFM_ALC", 1, 2, "18"), Num("NF", 3, 9), Dat("DATA", 12, 8, "yyyyMMdd", '0'),
                          Val("VALOR", 20, 15), Cod("CNPJ_DEST", 35, 14), Num("MUNICIPIO_DEST", 49, 5)}});

const Record kCR20("CR=20", 439,
                   {{Lit("CR_OCORRENCIAS", 1, 2, "20"), Num("CODIGO_SUBITEM", 3, 5), Val("VALOR", 8, 15),
                     Num("PROPRIA_OU_ST", 23, 1), Txt("FLEGAL", 24, 100), Txt("OCORRENCIA", 124, 300),
                     Val("Q25", 424, 4, "0"), Val("Q26", 428, 4, "0"), Val("Q27", 432, 4, "0"),
                     Val("Q28", 436, 4, "0")}});

// CR=25 to CR=27 before layout 0210: the table, the registration as a whole number without
// leading zeros (no fixed width: the writer puts its digits between the table and the note),
// the note and the value; the table holds the fixed fields. CR=28: an authorisation code.
const Record kCR25("CR=25 a CR=27", 23, {{Num("TIPO_TABELA", 1, 2), Num("NOTA_FISCAL", 3, 6), Val("VALOR", 9, 15)}});
const Record kCR28("CR=28", 29, {{Num("TIPO_TABELA", 1, 2), Txt("CODIGO_AUTORIZACAO", 3, 12), Val("VALOR", 15, 15)}});

// Layout 0210: each refund table has its own fixed width; registrations, notes and codes
// zero-filled, CR=26 with the months of its period.
const Record kCR25_0210("CR=25", 29, {{Num("TIPO_TABELA", 1, 2), Cod("IE", 3, 12), Val("VALOR", 15, 15)}});
const Record kCR26_0210("CR=26", 50,
                        {{Num("TIPO_TABELA", 1, 2), Cod("IE", 3, 12), Cod("NOTA_FISCAL", 15, 9),
                          Dat("DATA_INICIAL", 24, 6, "yyyyMM", '0'), Dat("DATA_FINAL", 30, 6, "yyyyMM", '0'),
                          Val("VALOR", 36, 15)}});
const Record kCR27_0210("CR=27", 38,
                        {{Num("TIPO_TABELA", 1, 2), Cod("IE", 3, 12), Cod("NOTA_FISCAL", 15, 9),
                          Val("VALOR", 24, 15)}});
const Record kCR28_0210("CR=28", 29,
                        {{Num("TIPO_TABELA", 1, 2), Cod("CODIGO_AUTORIZACAO", 3, 12), Val("VALOR", 15, 15)}});

const Record kCR30("CR=30", 24,
                   {{Lit("CR_DIPAM_B", 1, 2, "30"), Num("COD_DIP", 3, 2), Num("MUNICIPIO", 5, 5),
                     Val("VALOR", 10, 15)}});

const Record kCR31("CR=31", 17, {{Lit("CR", 1, 2, "31"), Cod("RE", 3, 15)}});

// The 0210 layout has no signed amounts: a negative one stops the run naming its field.
Record SemSinal(Record r) {
  for (Field& f : r.fields)
    if (f.picture == Picture::Amount) f.picture = Picture::UnsignedAmount;
  return r;
}

const QStringList kCodigosQ25 = {"00218", "00219", "00704", "00705", "00706", "00707", "00729", "00730"};
const QStringList kCodigosQ28 = {"00220", "00221", "00740", "00741", "00223", "00744", "00745"};

db::Variant Conta(const db::TQuery& q, const char* coluna) {
  auto& query = const_cast<db::TQuery&>(q);
  if (query.IsEmpty()) return db::Variant(0);
  query.First();
  return query.FieldByName(QString::fromLatin1(coluna)).Value();
}

// The row numbers of an open query by the values of its key columns (joined by "|").
QHash<QString, QList<int>> Linhas(db::TQuery& q, std::initializer_list<const char*> colunas) {
  QHash<QString, QList<int>> linhas;
  for (q.First(); !q.Eof(); q.Next()) {
    QStringList chave;
    for (const char* c : colunas) chave << q.FieldByName(QString::fromLatin1(c)).AsString();
    linhas[chave.join(QLatin1Char('|'))] << q.RecNo();
  }
  return linhas;
}

}  // namespace

const std::vector<TabelaRegistro>& TabelasGiaSP(bool layout0210) {
  static const std::vector<TabelaRegistro> geral = {
      {"GIA-SP", "01", &kCR01}, {"GIA-SP", "05", &kCR05}, {"GIA-SP", "10", &kCR10}, {"GIA-SP", "14", &kCR14},
      {"GIA-SP", "18", &kCR18}, {"GIA-SP", "20", &kCR20}, {"GIA-SP", "25", &kCR25}, {"GIA-SP", "26", &kCR25},
      {"GIA-SP", "27", &kCR25}, {"GIA-SP", "28", &kCR28}, {"GIA-SP", "30", &kCR30}, {"GIA-SP", "31", &kCR31}};
  static const std::vector<Record> semSinal = {SemSinal(kCR01),      SemSinal(kCR05),      SemSinal(kCR10),
                                               SemSinal(kCR14),      SemSinal(kCR18_0210), SemSinal(kCR20),
                                               SemSinal(kCR25_0210), SemSinal(kCR26_0210), SemSinal(kCR27_0210),
                                               SemSinal(kCR28_0210), SemSinal(kCR30),      SemSinal(kCR31)};
  static const std::vector<TabelaRegistro> v0210 = [] {
    std::vector<TabelaRegistro> t;
    const char* tipos[] = {"01", "05", "10", "14", "18", "20", "25", "26", "27", "28", "30", "31"};
    for (size_t i = 0; i < semSinal.size(); ++i) t.push_back({"GIA-0210", tipos[i], &semSinal[i]});
    return t;
  }();
  return layout0210 ? v0210 : geral;
}

namespace {
const Record& Tabela(bool layout0210, const char* tipo) {
  for (const TabelaRegistro& t : TabelasGiaSP(layout0210))
    if (std::strcmp(t.tipo, tipo) == 0) return *t.registro;
  throw ErroRegistro(QStringLiteral("Registro %1 sem tabela").arg(QLatin1String(tipo)));
}
}  // namespace

void GeraGiaSP(const OpcoesGIA& o, ArquivoRetorno& arquivo) {
  const sqlgia::Variante v = o.layout0210 ? sqlgia::Variante::Layout0210 : sqlgia::Variante::Geral;
  const QList<Parametro> comuns = {{"CODIGO_EMPRESA", o.empresa},
                                   {"DATA_INICIAL", o.dataInicial},
                                   {"DATA_FINAL", o.dataFinal},
                                   {"DATA_GERACAO", o.geracao},
                                   {"ID_APURACAO_ICMS", o.idApuracao}};
  auto consulta = [&](db::TQuery& q, const char* nome, const QString& sql) {
    q.Name = QString::fromLatin1(nome);
    q.SQL.SetText(sql);
    Abre(q, comuns);
  };
  db::TQuery Q_RegistroMestre, Q_CabecalhoDocumentoFiscal, Q_CR31, Q_CFOP, Q_Ocorrencias, Q_DipamB,
      Q_DetalhesInterestaduais, Q_CR18, Q_Ressarcimento;
  consulta(Q_RegistroMestre, "Q_RegistroMestre", sqlgia::RegistroMestre());
  consulta(Q_CabecalhoDocumentoFiscal, "Q_CabecalhoDocumentoFiscal", sqlgia::CabecalhoDocumentoFiscal(v));
  consulta(Q_CR31, "Q_CR31", sqlgia::CR31(v));
  {
    // the month's items of both sides summed by parallel workers: the document table is
    // smaller than the server's least table for a parallel scan, and the entries' date
    // (a coalesce over the native note) is estimated at a tenth of the month
    const db::AjusteSessao paralelo(QStringLiteral("min_parallel_table_scan_size"), QStringLiteral("0"));
    consulta(Q_CFOP, "Q_CFOP", sqlgia::CFOP(v));
  }
  consulta(Q_Ocorrencias, "Q_Ocorrencias", sqlgia::Ocorrencias(v));
  consulta(Q_DipamB, "Q_DipamB", sqlgia::DipamB(v));
  // the interstate details and the CR=18 notes of every CFOP, each read once; the rows of
  // one CFOP (and state) are found by their row numbers
  consulta(Q_DetalhesInterestaduais, "Q_DetalhesInterestaduais", sqlgia::DetalhesInterestaduais(v));
  const QHash<QString, QList<int>> detalhes = Linhas(Q_DetalhesInterestaduais, {"CFOP"});
  Q_CR18.Name = QStringLiteral("Q_CR18");
  Q_CR18.SQL.SetText(sqlgia::CR18(v));
  QHash<QString, QList<int>> notasCR18;
  Q_Ressarcimento.Name = QStringLiteral("Q_Ressarcimento");
  Q_Ressarcimento.SQL.SetText(sqlgia::Ressarcimento(v));

  for (Q_RegistroMestre.First(); !Q_RegistroMestre.Eof(); Q_RegistroMestre.Next()) {
    // CR=01 declares the layout the file follows: a company without one would get "0000",
    // which no layout of the pre-formatted file has
    if (Q_RegistroMestre.FieldByName(QStringLiteral("VERSAOPREF")).AsFloat() <= 0)
      throw ErroRegistro(
          QStringLiteral("A versão da GIA (VERSAO_PREF) não está cadastrada na empresa %1 (registro CR=01).")
              .arg(o.empresa));
    arquivo.Linha(Escreve(Tabela(o.layout0210, "01"), Linha(Q_RegistroMestre)));
  }

  for (Q_CabecalhoDocumentoFiscal.First(); !Q_CabecalhoDocumentoFiscal.Eof(); Q_CabecalhoDocumentoFiscal.Next())
    arquivo.Linha(Escreve(Tabela(o.layout0210, "05"), Linha(Q_CabecalhoDocumentoFiscal)
                                                          .Com("Q10", Q_CFOP.RecordCount())
                                                          .Com("Q20", Conta(Q_Ocorrencias, "QUANTIDADE_LINHAS"))
                                                          .Com("Q30", Q_DipamB.RecordCount())
                                                          .Com("Q31", Conta(Q_CR31, "QUANTIDADE_REGISTRO"))));

  for (Q_CFOP.First(); !Q_CFOP.Eof(); Q_CFOP.Next()) {
    const QString cfop = Q_CFOP.FieldByName("CFOP").AsString();
    const QList<int> linhas = detalhes.value(cfop);
    arquivo.Linha(Escreve(Tabela(o.layout0210, "10"), Linha(Q_CFOP).Com("Q14", int(linhas.size()))));
    for (int recNo : linhas) {
      Q_DetalhesInterestaduais.SetRecNo(recNo);
      Linha linha(Q_DetalhesInterestaduais);
      QList<int> notas;
      if (Q_DetalhesInterestaduais.FieldByName("BENEF").AsString() == QLatin1String("BENEF")) {
        if (!Q_CR18.Active()) {
          Abre(Q_CR18, comuns);
          notasCR18 = Linhas(Q_CR18, {"CFOP", "UF"});
        }
        notas = notasCR18.value(cfop + QLatin1Char('|') + Q_DetalhesInterestaduais.FieldByName("UF").AsString());
        linha.Com("BENEF", notas.isEmpty() ? "0" : "1");
      }
      arquivo.Linha(Escreve(Tabela(o.layout0210, "14"), linha.Com("Q18", int(notas.size()))));
      for (int nota : notas) {
        Q_CR18.SetRecNo(nota);
        arquivo.Linha(Escreve(Tabela(o.layout0210, "18"), Linha(Q_CR18)));
      }
    }
  }

  for (Q_Ocorrencias.First(); !Q_Ocorrencias.Eof(); Q_Ocorrencias.Next()) {
    arquivo.Linha(Escreve(Tabela(o.layout0210, "20"), Linha(Q_Ocorrencias)));
    const QString codigo = Q_Ocorrencias.FieldByName("CODIGO_SUBITEM").AsString();
    if (!kCodigosQ25.contains(codigo) && !kCodigosQ28.contains(codigo)) continue;
    QList<Parametro> p = comuns;
    p << Parametro{"ID_APURACAO_ICMS_ITEM", Q_Ocorrencias.FieldByName("ID_APURACAO_ICMS_ITEM").Value()}
      << Parametro{"P_CODIGO_SUBITEM", codigo};
    Abre(Q_Ressarcimento, p);
    for (Q_Ressarcimento.First(); !Q_Ressarcimento.Eof(); Q_Ressarcimento.Next()) {
      const QByteArray tipo = Q_Ressarcimento.FieldByName("TIPO_TABELA").AsString().toLatin1();
      QString linha = Escreve(Tabela(o.layout0210, tipo.constData()), Linha(Q_Ressarcimento));
      if (!o.layout0210 && tipo != "28") linha.insert(2, Q_Ressarcimento.FieldByName("IE").AsString());
      arquivo.Linha(linha);
    }
  }

  for (Q_DipamB.First(); !Q_DipamB.Eof(); Q_DipamB.Next()) {
    if (!Q_DipamB.FieldByName("CIDADE").IsNull() && Q_DipamB.FieldByName("MUNICIPIO").IsNull()) {
      const QString msg = QStringLiteral("Código GIA não cadastrado para a cidade (%1).")
                              .arg(Q_DipamB.FieldByName("CIDADE").AsString());
      MessageDlg(msg, TMsgDlgType::mtInformation, mbOK);
      throw ErroRegistro(msg);
    }
    arquivo.Linha(Escreve(Tabela(o.layout0210, "30"), Linha(Q_DipamB)));
  }

  for (Q_CR31.First(); !Q_CR31.Eof(); Q_CR31.Next()) arquivo.Linha(Escreve(Tabela(o.layout0210, "31"), Linha(Q_CR31)));
}

}  // namespace retornos
