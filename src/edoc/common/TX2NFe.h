#pragma once

// The NF-e TX2 text of one invoice, as both electronic-document consoles
// hand it over: the record's frame and order (header fields, references,
// billing, export and observation fields, authorised readers, items,
// payment, e-mail directives) and the checks that run while it is built.
// It reads the database only; what a console shows or decides comes in as
// options. Storing the text is the caller's.
//
// The builder is split by concern: TX2NFe.cpp (the frame, the checks, the
// technical-responsible hash and the small look-ups), TX2NFe_Sql.cpp (the
// header and item queries), TX2NFe_Itens.cpp (item blocks, import
// declaration, presumed credit), TX2NFe_Referencias.cpp (referenced
// documents), TX2NFe_Cobranca.cpp (billing, export place, contributor
// observation), TX2NFe_Grupos.cpp (authorised readers, export and fuel
// groups, payment) and TX2NFe_Email.cpp (the e-mail directives).

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"

struct TNFe;
namespace velta::rtl {
class TStringList;
}

// What differs between the consoles.
struct OpcoesTX2NFe {
    // Field names upper-cased (the server reads them without regard to
    // case); otherwise as the queries name them.
    bool nomesMaiusculos = false;
    // The printer of the "impressora" line; empty: no line.
    std::string impressora;
    // The environment letter the technical notes are read for.
    std::string ambiente = "P";
    // The company's NF-e environment (1 production, 2 homologation).
    int identificacaoAmbiente = 2;
    // The company's "do not send the carrier on intermunicipal operations".
    int naoEnviaTransp = 0;
    // The issuing company is a natural person.
    bool pessoaFisica = false;
    // The console's progress log (text, colour).
    std::function<void(const std::string&, int)> log;
    // Puts an invoice back to typing ("D").
    std::function<void(double)> voltarDigitacao;
};

class TX2NFe {
public:
    TX2NFe();
    ~TX2NFe();
    TX2NFe(const TX2NFe&) = delete;
    TX2NFe& operator=(const TX2NFe&) = delete;

    // Builds the whole text of rNFe.id_nota into a new rNFe.NFe and sets
    // rNFe.chave_acesso.
    void gerar(TNFe& rNFe, const OpcoesTX2NFe& opcoes);
    // The item blocks alone.
    void incluirItensTX2NFe(velta::rtl::TStringList& lista, int id_nota,
                            const OpcoesTX2NFe& opcoes);

    // The item rows of a batch's invoices read in one statement per 50
    // invoices, before their texts are written: a text then takes its
    // invoice's rows from here when the values they were read with are the
    // ones its header gives (else it reads them itself, as without this).
    // A failed read leaves nothing read: each text reads its own items.
    void lerItensDoLote(const std::vector<int>& notas, const OpcoesTX2NFe& opcoes);
    // Forgets the rows read for a batch.
    void esquecerItensDoLote();

    // The queries, kept and reused with new parameters.
    velta::db::Query Q_TagsNFe{"Q_TagsNFe"};
    velta::db::Query Q_TagsNFeItem{"Q_TagsNFeItem"};
    // The items with the recipient's values of the invoice's header row.
    velta::db::Query Q_TagsNFeItemCabecalho{"Q_TagsNFeItemCabecalho"};
    velta::db::Query Q_TagsNFeItemDI{"Q_TagsNFeItemDI"};
    velta::db::Query Q_TagsNFeItemDIAdicoes{"Q_TagsNFeItemDIAdicoes"};
    velta::db::Query Q_TagsNFeItemCredPresumido{"Q_TagsNFeItemCredPresumido"};
    velta::db::Query Q_TagsNFeFatura{"Q_TagsNFeFatura"};
    velta::db::Query Q_TagsNFeDuplicatas{"Q_TagsNFeDuplicatas"};
    velta::db::Query Q_TagsNFeExportacao{"Q_TagsNFeExportacao"};
    velta::db::Query Q_ObsCont{"Q_ObsCont"};
    velta::db::Query Q_TagsNFeAutorizaXML{"Q_TagsNFeAutorizaXML"};
    velta::db::Query Q_TagsNFeItemExportacao{"Q_TagsNFeItemExportacao"};
    velta::db::Query Q_DetExportIndireta{"Q_DetExportIndireta"};
    velta::db::Query Q_buscaDrawBack{"Q_buscaDrawBack"};
    velta::db::Query Q_TagsNFeItemIndicadorOrigemCombustivel{
        "Q_TagsNFeItemIndicadorOrigemCombustivel"};
    velta::db::Query Q_TagsNFePagamentoCartao{"Q_TagsNFePagamentoCartao"};
    velta::db::Query Q_ParteNFe{"Q_ParteNFe"};
    velta::db::Query Q_Parte_YB{"Q_Parte_YB"};
    // The recipient's values and the items of a batch of invoices
    // (lerItensDoLote).
    velta::db::Query Q_TagsNFeDestinatarioLote{"Q_TagsNFeDestinatarioLote"};
    velta::db::Query Q_TagsNFeItemLote{"Q_TagsNFeItemLote"};
    velta::db::Query Q_TagsNFePartesLote{"Q_TagsNFePartesLote"};
    // The reference queries, in the order they run.
    std::vector<std::unique_ptr<velta::db::Query>> Q_TagsNFeRef;

    // Gives the header and item queries their SQL texts (once).
    void montarConsultasTX2();

    void incluirCamposTX2(velta::rtl::TStringList& lista, velta::db::Query& query);
    void validarCategoriaNotaEntrada(int tpNF, int id_nota);
    void incluirEmailTX2NFe(TNFe& rNFe);
    void incluirTagsDI(velta::rtl::TStringList& lista, int id_nota, int id_item_nota,
                       const std::string& modelo, const std::string& ambiente);
    void incluirTagsAdicoesDI(velta::rtl::TStringList& lista, int id_nota, int id_item_nota);
    void incluirTagsCreditoPresumido(velta::rtl::TStringList& lista, int id_nota, int id_item_nota,
                                     const std::string& modelo, const std::string& ambiente);
    void incluirNotasReferenciadasTX2(velta::rtl::TStringList& lista, int id_nota);
    void incluirCobrancaTX2(velta::rtl::TStringList& lista, int id_nota);
    void incluirExportacaoTX2(velta::rtl::TStringList& lista, int id_nota);
    void incluirObsContribuinteTX2(velta::rtl::TStringList& lista, int id_nota);
    void incluirTagsAutorizacaoXML(velta::rtl::TStringList& lista, int id_nota);
    void incluirTagsItemExportacao(velta::rtl::TStringList& lista, int id_nota, int id_item_nota);
    void incluirTagsExportacaoIndireta(velta::rtl::TStringList& lista, int id_nota,
                                       int id_item_nota);
    void incluirTagsOrigemCombustivel(velta::rtl::TStringList& lista, int id_nota,
                                      int id_item_nota);
    void incluirTagsPagamentoNFe(velta::rtl::TStringList& lista, int id_nota);
    void retornaPerfilIntermediador(std::string& perfil, double id_nota);

private:
    void exibirLog(const std::string& texto, int cor);
    // The item blocks of `itens` (one of the two item queries, its own
    // parameters set).
    void incluirItens(velta::rtl::TStringList& lista, int id_nota, velta::db::Query& itens);

    // The item blocks of `id_nota` from the batch's rows, when they were read
    // with the values the text's item query would take now; false when the
    // text must read them itself.
    bool incluirItensDoLote(velta::rtl::TStringList& lista, int id_nota, const std::string& modelo,
                            double empresa);
    struct ItensLidos;
    // The parts the items of `notas` (whose item rows the batch just read)
    // may have.
    void lerPartesDoLote(const std::vector<int>& notas);
    // The sub-parts of one item block (import declaration, presumed credit,
    // export and fuel-origin groups); with the batch's rows of the invoice,
    // only the parts its item may have are looked up.
    void incluirPartesDoItem(velta::rtl::TStringList& lista, int id_nota, int item,
                             const std::string& modelo, const std::string& ambiente,
                             const ItensLidos* lidos = nullptr);

    // The options of the text being built.
    const OpcoesTX2NFe* opcoes_ = nullptr;

    // The invoice's model and company (ModeloDocumentoNFe, EmpresaNotaFiscal)
    // for the parts of the text being built: every read of a text sees one
    // state of the invoice, so they are read once a text. Outside a text
    // they are read at each call.
    struct NotaDoTexto {
        int id = 0;
        bool lida = false;
        std::string modelo;
        double empresa = 0;
    };
    bool emTexto_ = false;
    NotaDoTexto notaDoTexto_;
    const NotaDoTexto& notaDoTexto(int id_nota);

    // One invoice's item rows as a batch read them: the values they were
    // read with, and each item's key and field lines.
    struct ItensLidos {
        std::vector<std::string> valores;
        std::vector<std::pair<int, std::vector<std::string>>> itens;
        // The parts its items may have (kind and item, TextoPartesDoLoteTX2),
        // when the batch read them.
        bool partesLidas = false;
        std::set<std::pair<char, int>> partes;
        bool pode(char parte, int item) const {
            return !partesLidas || partes.count({parte, item}) > 0;
        }
        // Whether any of its items (or the invoice) may have the group.
        bool podeAlgum(char parte) const {
            if (!partesLidas)
                return true;
            const auto p = partes.lower_bound({parte, std::numeric_limits<int>::min()});
            return p != partes.end() && p->first == parte;
        }
    };
    // Whether the invoice of a text may have the group (true unless the
    // batch read its groups and found none).
    bool podeTerGrupo(int id_nota, char grupo) const;
    // The invoice's groups as the batch read them (null when it did not).
    const ItensLidos* gruposDoLote(int id_nota) const;
    std::map<int, ItensLidos> itensDoLote_;
    std::string ambienteDoLote_;
    // The batch sizes the batch queries' texts are for.
    int notasDestinatarios_ = 0;
    int notasItens_ = 0;
    int notasPartes_ = 0;
    bool maiusculasDoLote_ = false;
};

// ---- what the consoles share around the text

// The field lines of the query's current row: every column but the last (a
// key, never written) that is not null, "name=" + the value made one line
// and trimmed; names upper-cased when asked.
void CamposTX2(velta::rtl::TStringList& lista, velta::db::Query& query, bool maiusculas = false);
// The same for the columns before `ate` only.
void CamposTX2Ate(velta::rtl::TStringList& lista, velta::db::Query& query, int ate,
                  bool maiusculas);

// The technical responsible's secret code (CSRT) of a company: a setting of
// the installation (VELTA_CSRT_<company> or CSRT_<company>= in velta.conf),
// never stored in the database; "" when the installation has none.
std::string CsrtEmpresa(double empresa);

// Raises the natural-person series message for a series outside 920-969.
void ValidarSeriePessoaFisica(int serie, bool pessoaFisica);

// The invoice's model code, "55" when it has none.
std::string ModeloDocumentoNFe(double id_nota);

// The invoice's company (0 when none).
double EmpresaNotaFiscal(double id_nota);

// The CNPJ of the intermediary of the invoice's order category.
std::string CnpjIntermediadorNota(double id_nota);

// The invoice's document type (0 inbound, 1 outbound).
double TipoDocumentoNFe(double id_nota);

// The validity date of a technical note for a company, model and
// environment letter (01/01/2021 when the note has no date).
velta::rtl::TDateTime DataVigenciaNotaTecnica(const std::string& codigo, const std::string& modelo,
                                              const std::string& ambiente,
                                              const std::string& versao, double empresa);

// Keeps the text and the access key on the invoice (ARQUIVO_TX2,
// CHAVE_ACESSO); a failure does not stop the caller and is told in red.
void GravarTX2NFe(const TNFe& rNFe, const std::function<void(const std::string&, int)>& log);

// The billing e-mails of the invoice's recipient and of its carrier, each
// joined by ",", and the invoice's number.
void BuscarEmailsNFe(int id_nota, std::string& destinatario, std::string& numero,
                     std::string& transportadora);
