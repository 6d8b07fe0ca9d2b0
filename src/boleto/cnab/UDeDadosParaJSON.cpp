#include "UDeDadosParaJSON.h"

TListaDeDadosParaJSON* ListaCamposTitulo = nullptr;
TListaDeDadosParaJSON* ListaCamposImpressao = nullptr;
TListaDeDadosParaJSON* ListaCamposCedente = nullptr;
TListaDeDadosParaJSON* ListaCamposConta = nullptr;
TListaDeDadosParaJSON* ListaCamposConvenio = nullptr;

TDeDadosParaJSON::TDeDadosParaJSON(const QString& ANomeColunaDataSet, const QString& ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : NomeColunaDataSet(ANomeColunaDataSet), NomeColunaAPI(ANomeColunaAPI), TipoDoCampoJSON(ATipoDoCampoJSon) {}

void TListaDeDadosParaJSON::Add(const QString& chave, std::unique_ptr<TDeDadosParaJSON> item) {
  m_items.emplace_back(chave, std::move(item));
}

int TListaDeDadosParaJSON::IndexOf(const QString& chave) const {
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].first == chave) return int(i);
  return -1;
}

namespace {

struct Entry {
  const char* coluna;  // dataset column, "" when none
  const char* api;
  TJSONTipoCampo tipo;
};

const Entry kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"CODIGO_PROTESTO", "titulocodprotesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
    {"hibrido", "hibrido", tpBoolean},
};

const Entry kImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
};

// The last three lists are keyed by the API field and carry no column names.
const Entry kCedente[] = {
    {"", "CedenteRazaoSocial", tpString},
    {"", "CedenteNomeFantasia", tpString},
    {"", "CedenteCPFCNPJ", tpString},
    {"", "CedenteEnderecoLogradouro", tpString},
    {"", "CedenteEnderecoNumero", tpString},
    {"", "CedenteEnderecoComplemento", tpString},
    {"", "CedenteEnderecoBairro", tpString},
    {"", "CedenteEnderecoCEP", tpString},
    {"", "CedenteEnderecoCidadeIBGE", tpString},
    {"", "CedenteTelefone", tpString},
    {"", "CedenteEmail", tpString},
};

const Entry kConta[] = {
    {"", "ContaCodigoBanco", tpString},        {"", "ContaAgencia", tpString},
    {"", "ContaAgenciaDV", tpString},          {"", "ContaNumero", tpString},
    {"", "ContaNumeroDV", tpString},           {"", "ContaTipo", tpString},
    {"", "ContaCodigoBeneficiario", tpString}, {"", "ContaCodigoEmpresa", tpString},
    {"", "ContaValidacaoAtiva", tpBoolean},    {"", "ContaImpressaoAtualizada", tpBoolean},
};

const Entry kConvenio[] = {
    {"", "ConvenioNumero", tpString},
    {"", "ConvenioDescricao", tpString},
    {"", "ConvenioCarteira", tpString},
    {"", "ConvenioEspecie", tpString},
    {"", "ConvenioPadraoCNAB", tpString},
    {"", "ConvenioReiniciarDiariamente", tpBoolean},
    {"", "ConvenioNumeroRemessa", tpString},
    {"", "ConvenioUtilizaVan", tpBoolean},
    {"", "Conta", tpInteger},
    {"", "ConvenioDensidaDeRemessa", tpInteger},
    {"", "ConvenioApiId", tpString},
    {"", "ConvenioApiKey", tpString},
    {"", "ConvenioApiSecret", tpString},
    {"", "ConvenioEstacao", tpString},
    {"", "ConvenioNossoNumeroBanco", tpBoolean},
};

enum class Key { Column, Api };

template <size_t Size>
TListaDeDadosParaJSON* Build(const Entry (&entries)[Size], Key key) {
  auto* lista = new TListaDeDadosParaJSON;
  for (const Entry& e : entries) {
    const QString coluna = QString::fromLatin1(e.coluna);
    const QString api = QString::fromLatin1(e.api);
    if (key == Key::Column)
      lista->Add(coluna, std::make_unique<TDeDadosParaJSON>(coluna, api, e.tipo));
    else
      lista->Add(api, std::make_unique<TDeDadosParaJSON>(QString(), QString(), e.tipo));
  }
  return lista;
}

// Built at load, freed at unload in the same order.
struct Lists {
  Lists() {
    ListaCamposTitulo = Build(kTitulo, Key::Column);
    ListaCamposImpressao = Build(kImpressao, Key::Column);
    ListaCamposCedente = Build(kCedente, Key::Api);
    ListaCamposConta = Build(kConta, Key::Api);
    ListaCamposConvenio = Build(kConvenio, Key::Api);
  }
  ~Lists() {
    for (TListaDeDadosParaJSON** lista :
         {&ListaCamposTitulo, &ListaCamposImpressao, &ListaCamposCedente, &ListaCamposConta, &ListaCamposConvenio}) {
      TListaDeDadosParaJSON* freed = *lista;
      *lista = nullptr;
      delete freed;
    }
  }
} lists;

}  // namespace
