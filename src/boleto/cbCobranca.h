#pragma once

// Slip data model: a collection of bank payment slips (boletos) with their issuer, payer and
// bank account, and the bar code of a slip. Bank-specific work goes through the rule class of
// the slip's bank (BankRules.h), found by name.

#include "Currency.h"
#include "FieldRoutines.h"

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <typeinfo>
#include <vector>

enum TTipoInscricao { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento { adSim, adNao };
enum TImprimeComprovanteEntrega { aSim, aNao };
enum TImprimeFichaRegistro { tSim, tNao };
enum TEmissaoBoleto { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum TLayoutArquivo { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

enum TEspecieDocumento {
  edAluguel,
  edApoliceSeguro,
  edCheque,
  edContrato,
  edContribuicaoConfederativa,
  edCosseguros,
  edDividaAtivaEstado,
  edDividaAtivaMunicipio,
  edDividaAtivaUniao,
  edDuplicataMercantil,
  edDuplicataMercantialIndicacao,
  edDuplicataRural,
  edDuplicataServico,
  edDuplicataServicoIndicacao,
  edFatura,
  edLetraCambio,
  edMensalidadeEscolar,
  edNotaCreditoComercial,
  edNotaCreditoExportacao,
  edNotaCreditoIndustrial,
  edNotaCreditoRural,
  edNotaDebito,
  edNotaPromissoria,
  edNotaPromissoriaRural,
  edNotaSeguro,
  edOutros,
  edParcelaConsorcio,
  edRecibo,
  edTriplicataMercantil,
  edTriplicataServico,
  edWarrant
};

enum TTipoOcorrencia {
  // remittance commands
  toRemessaRegistrar,
  toRemessaBaixar,
  toRemessaDebitarEmConta,
  toRemessaConcederAbatimento,
  toRemessaCancelarAbatimento,
  toRemessaConcederDesconto,
  toRemessaCancelarDesconto,
  toRemessaAlterarVencimento,
  toRemessaProtestar,
  toRemessaCancelarInstrucaoProtesto,
  toRemessaDispensarJuros,
  toRemessaAlterarNomeEnderecoSacado,
  toRemessaAlterarNumeroControle,
  toRemessaOutrasOcorrencias,
  // return events
  toRetornoRegistroConfirmado,
  toRetornoRegistroRecusado,
  toRetornoComandoRecusado,
  toRetornoLiquidado,
  toRetornoLiquidadoEmCartorio,
  toRetornoLiquidadoParcialmente,
  toRetornoLiquidadoSaldoRestante,
  toRetornoLiquidadoSemRegistro,
  toRetornoLiquidadoPorConta,
  toRetornoBaixaSolicitada,
  toRetornoBaixado,
  toRetornoBaixadoPorDevolucao,
  toRetornoBaixadoFrancoPagamento,
  toRetornoBaixaPorProtesto,
  toRetornoRecebimentoInstrucaoBaixar,
  toRetornoBaixaOuLiquidacaoEstornada,
  toRetornoTituloEmSer,
  toRetornoRecebimentoInstrucaoConcederAbatimento,
  toRetornoAbatimentoConcedido,
  toRetornoRecebimentoInstrucaoCancelarAbatimento,
  toRetornoAbatimentoCancelado,
  toRetornoRecebimentoInstrucaoConcederDesconto,
  toRetornoDescontoConcedido,
  toRetornoRecebimentoInstrucaoCancelarDesconto,
  toRetornoDescontoCancelado,
  toRetornoRecebimentoInstrucaoAlterarDados,
  toRetornoDadosAlterados,
  toRetornoRecebimentoInstrucaoAlterarVencimento,
  toRetornoVencimentoAlterado,
  toRetornoAlteracaoDadosNovaEntrada,
  toRetornoAlteracaoDadosBaixa,
  toRetornoRecebimentoInstrucaoProtestar,
  toRetornoProtestado,
  toRetornoRecebimentoInstrucaoSustarProtesto,
  toRetornoProtestoSustado,
  toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
  toRetornoDebitoEmConta,
  toRetornoRecebimentoInstrucaoAlterarNomeSacado,
  toRetornoNomeSacadoAlterado,
  toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
  toRetornoEnderecoSacadoAlterado,
  toRetornoEncaminhadoACartorio,
  toRetornoRetiradoDeCartorio,
  toRetornoRecebimentoInstrucaoDispensarJuros,
  toRetornoJurosDispensados,
  toRetornoManutencaoTituloVencido,
  toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
  toRetornoTipoCobrancaAlterado,
  toRetornoDespesasProtesto,
  toRetornoDespesasSustacaoProtesto,
  toRetornoDebitoCustasAntecipadas,
  toRetornoCustasCartorioDistribuidor,
  toRetornoCustasEdital,
  toRetornoProtestoOuSustacaoEstornado,
  toRetornoDebitoTarifas,
  toRetornoAcertoDepositaria,
  toRetornoOutrasOcorrencias
};

// A text of at most N characters; a longer value is cut when assigned.
template <int N>
class TFixedText {
 public:
  TFixedText() = default;
  TFixedText(const QString& s) : m_text(s.left(N)) {}
  TFixedText(const char* s) : m_text(QString::fromUtf8(s).left(N)) {}
  TFixedText& operator=(const QString& s) {
    m_text = s.left(N);
    return *this;
  }
  TFixedText& operator=(const char* s) {
    m_text = QString::fromUtf8(s).left(N);
    return *this;
  }
  operator QString() const { return m_text; }
  const QString& Text() const { return m_text; }
  friend bool operator==(const TFixedText& a, const QString& b) { return a.m_text == b; }

 private:
  QString m_text;
};
using TEstado = TFixedText<2>;
using TCEP = TFixedText<8>;

class TcbEndereco {
 public:
  QString Rua, Numero, Complemento, Bairro, Cidade;
  TEstado Estado;
  TCEP CEP;
  QString EMail;

  void Assign(const TcbEndereco& AEndereco);
};

// The bank of an account, by its three-digit code.
class TcbBanco {
 public:
  QString Codigo() const { return m_codigo; }
  // Zero-filled to three digits ("1" gives "001"); "000" or empty empties the code.
  // Throws SlipError when the value has more than three significant characters.
  void SetCodigo(const QString& codigo);
  // Modulo-11 digit of the code, empty when there is no code.
  QString Digito() const;
  // The display name the bank's rule class gives; throws "O banco %s não está disponível".
  QString Nome() const;

  void Assign(const TcbBanco& ABanco);

 private:
  QString m_codigo;
};

class TcbContaBancaria {
 public:
  TcbBanco Banco;
  QString CodigoAgencia, DigitoAgencia, PostoAgencia, NumeroConta, DigitoConta;
  QString BancoCorrespondente, CodigoAgenciaCorrespondente, DigitoAgenciaCorrespondente, NumeroContaCorrespondente,
      DigitoContaCorrespondente;
  QString CIP, NomeCliente, TipoConta, UsoBanco, TipoContrato, NumeroContrato, DigitoContrato;
  int ImprimirDigitoBoleto = 0;    // 1: the slip number is shown with its check digit
  int NossoNumeroRegraPadrao = 0;  // 1: bank 237's portfolio/prefix/number display
  QString BoletoResponsabilidade;

  // Copies every field, the correspondent-bank fields included.
  void Assign(const TcbContaBancaria& AContaBancaria);
};

class TcbPessoa {
 public:
  virtual ~TcbPessoa() = default;

  TTipoInscricao TipoInscricao = tiPessoaFisica;
  QString NumeroCPFCGC, Nome, EnderecoCedente, RazaoSocial;
  TcbEndereco Endereco;
  TcbContaBancaria ContaBancaria;

  void Assign(const TcbPessoa& APessoa);
};

// The issuer (beneficiary) of a slip.
class TcbCedente : public TcbPessoa {
 public:
  QString CodigoConvenio, IdentificacaoEmpresa, CodigoEmpresaBanco, CodigoCedente, DigitoCodigoCedente,
      LinhaDigitavelRecibPagador;
  bool Cedente7posicoes = false;

  using TcbPessoa::Assign;
  void Assign(const TcbCedente& ACedente);
};

// A bar code: the 44 digits, the digitable line and the drawn bars.
class TcbCobCodBar {
 public:
  QString Codigo;

  // The five fields of the digitable line joined by blanks (54 characters for 44 digits).
  QString LinhaDigitavel() const;
  // Interleaved 2 of 5 bars, 50 pixels high, a narrow element 1 pixel and a wide one 3.
  // A code that is not all digits gives an image with the text "Erro".
  QImage Imagem() const;
  // "0"/"1" narrow/wide elements: start "0000", interleaved pairs, stop "100"; or "Erro".
  QString PadraoBarras() const;
};

// One slip.
class TcbTitulo {
 public:
  TcbTitulo();
  virtual ~TcbTitulo() = default;

  TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
  QString OcorrenciaOriginal;
  QString MotivoRejeicaoComando;
  QString LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
  TcbCedente Cedente;
  TcbPessoa Sacado;
  TcbPessoa SacadoAvalista;
  QString SeuNumero;
  QString NossoNumero;  // without its check digit
  QString NumeroDocumento;
  QString Carteira;
  TAceiteDocumento AceiteDocumento = adNao;
  TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
  TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
  TEspecieDocumento EspecieDocumento = edRecibo;
  QDate DataProcessamento, DataDocumento, DataVencimento, DataOcorrencia, DataCredito, DataAbatimento, DataDesconto,
      DataMoraJuros, DataProtesto, DataBaixa;  // null: not set
  Currency ValorDocumento, ValorDespesaCobranca, ValorAbatimento, ValorDesconto, ValorMoraJuros, ValorIOF,
      ValorOutrasDespesas, ValorOutrosCreditos;
  QStringList Instrucoes;
  TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
  Currency DescontoAbatimento, ValorCobrado;
  QString Parcela;
  int TipoIdentificadorBoleto = 4;
  int CobrancaRegistrada = 1;  // 1 registered, 0 unregistered
  QString DataJuliana;         // four digits, read by bank 399's unregistered free field
  QString ChaveASBACE;         // set by CodigoBarra: bank 021's free field, else empty
  int GeraObsevacaoPadraoVariaveis = 0;

  // Copies every field but ChaveASBACE, which each bar code composition sets anew.
  void Assign(const TcbTitulo& ATitulo);

  // Check digit of NossoNumero by the bank's rules ("P" for some banks, two digits for 021).
  QString CalcularDigitoNossoNumero() const;
  QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }
  // Composes the bar code anew on every call (and sets ChaveASBACE).
  TcbCobCodBar CodigoBarra();

  // Output through the slip's print form (defined with the forms, in print/): preview in a
  // modal window, print, write the PDF file in the temporary folder (then print or preview
  // it as Operacao says) and render the whole slip or its clearing slip as an image.
  void Visualizar();
  void Imprimir();
  QString GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao);
  QImage ImagemBoleto();
  QImage ImagemFichaCompensacao();
  // The sum of three decimal texts, in the general number format.
  QString ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const;

 protected:
  TcbTitulo(const TcbTitulo&) = default;
  TcbTitulo& operator=(const TcbTitulo&) = default;
};

// A list of slips that owns its items.
class TcbTituloList {
 public:
  TcbTituloList() = default;
  TcbTituloList(const TcbTituloList&) = delete;
  TcbTituloList& operator=(const TcbTituloList&) = delete;

  // Stores a copy of ATitulo (made by Assign); the caller keeps ATitulo. Returns its index.
  int Add(const TcbTitulo& ATitulo);
  // Stores the object itself, which the list then owns.
  void Insert(int Index, std::unique_ptr<TcbTitulo> ATitulo);
  // Replaces and frees the item at Index.
  void SetItem(int Index, std::unique_ptr<TcbTitulo> ATitulo);
  // Removes and frees the object; its former index, or -1 when absent.
  int Remove(const TcbTitulo* ATitulo);
  int IndexOf(const TcbTitulo* ATitulo) const;
  TcbTitulo& GetItem(int Index) const;
  TcbTitulo& operator[](int Index) const { return GetItem(Index); }
  int Count() const { return int(m_items.size()); }
  void Delete(int Index);
  void Clear() { m_items.clear(); }

  // Index of the first item from AStartAt on that is a T (exactly, or derived from it).
  template <class T>
  int FindInstanceOf(bool AExact = true, int AStartAt = 0) const {
    for (int i = qMax(0, AStartAt); i < Count(); ++i) {
      const TcbTitulo* item = m_items[size_t(i)].get();
      if (AExact ? typeid(*item) == typeid(T) : dynamic_cast<const T*>(item) != nullptr) return i;
    }
    return -1;
  }

  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

 private:
  void CheckIndex(int Index, int limit) const;
  std::vector<std::unique_ptr<TcbTitulo>> m_items;
};

// A collection of slips and its remittance/return file settings.
class TcbCobranca {
 public:
  TcbCobranca() = default;
  TcbCobranca(const TcbCobranca&) = delete;
  TcbCobranca& operator=(const TcbCobranca&) = delete;

  QString NomeArquivo;
  int NumeroArquivo = 0;
  QDateTime DataArquivo;  // null: not set
  TLayoutArquivo LayoutArquivo = laCNAB400;
  TTipoMovimento TipoMovimento = tmRetorno;
  TcbTituloList Titulos;
  // Why the last GerarRemessa or LerRetorno answered false; empty after a success.
  QString LastFileMessage;

  // Remittance and return files and the collection report are defined with their writers.
  bool GerarRemessa();
  bool LerRetorno();
  static constexpr qint64 kMaiorRetorno = qint64(32) << 20;  // the largest return file read, in bytes
  QStringList GerarRelatorio();
  QStringList Relatorio() { return GerarRelatorio(); }
};
