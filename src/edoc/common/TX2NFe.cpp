// The NF-e TX2 text of one invoice: the record's frame and order (header
// fields, references, billing, export and observation fields, authorised
// readers, items, payment, e-mail directives), the checks that run while it
// is built, the technical-responsible hash and the small look-ups the parts
// share.

#include "edoc/common/TX2NFe.h"

#include <algorithm>
#include <utility>

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "framework/RolePassword.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/os/Digest.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/WholeNumber.h"

using namespace velta;

namespace {

double Numero(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

db::Params Um(const char* nome, double chave) {
    db::Params p;
    p.CreateParam(nome).SetAsFloat(chave);
    return p;
}

}  // namespace

TX2NFe::TX2NFe() = default;
TX2NFe::~TX2NFe() = default;

void CamposTX2(rtl::TStringList& lista, db::Query& query, bool maiusculas) {
    // The last column is a key or a constant and is never written.
    CamposTX2Ate(lista, query, query.FieldCount() - 1, maiusculas);
}

void CamposTX2Ate(rtl::TStringList& lista, db::Query& query, int ate, bool maiusculas) {
    for (int i = 0; i < ate; ++i) {
        db::Field& f = query.Fields(i);
        if (f.IsNull())
            continue;
        const std::string nome = maiusculas ? rtl::UpperCase(f.FieldName()) : f.FieldName();
        lista.Add(nome + "=" + rtl::Trim(TextoEmUmaLinha(f.AsString())));
    }
}

std::string CsrtEmpresa(double empresa) {
    return rtl::Trim(ValorConfiguracaoVelta("CSRT_" + rtl::WholeNumberText(empresa)));
}

void ValidarSeriePessoaFisica(int serie, bool pessoaFisica) {
    if (pessoaFisica && (serie < 920 || serie > 969))
        throw rtl::Exception("Atenção! Série " + std::to_string(serie) +
                             " não permitida para emitente Pessoa Física. Para este tipo de "
                             "emitente utilize série entre 920 e 969");
}

std::string ModeloDocumentoNFe(double id_nota) {
    // The invoice keeps its model's code (MODELO_DOCUMENTO_EFD is keyed by it).
    const auto linha = framework::FirstRow(
        " SELECT NVL(N.MODELO,'55') CODIGO \n"
        "   FROM VELTA_NFE.NOTA_FISCAL N\n"
        "  WHERE N.ID_NOTA_FISCAL = :NOTA\n",
        Um("NOTA", id_nota));
    std::string modelo = linha ? rtl::Trim(rtl::VarToStr(linha->Field("CODIGO"))) : std::string();
    return modelo.empty() ? "55" : modelo;
}

double EmpresaNotaFiscal(double id_nota) {
    const auto linha = framework::FirstRow(
        "SELECT CODIGO_EMPRESA FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA",
        Um("NOTA", id_nota));
    return linha ? Numero(linha->values[0]) : 0;
}

std::string CnpjIntermediadorNota(double id_nota) {
    const auto linha = framework::FirstRow(
        "SELECT C.CNPJ_INTERMEDIADOR FROM VELTA_VEN.CATEGORIA_PEDIDO C"
        "  JOIN VELTA_NFE.NOTA_FISCAL N"
        "    ON N.CATEGORIA = C.SEQUENCIAL_CATEGORIA_PEDIDO"
        " WHERE N.ID_NOTA_FISCAL = :NOTA",
        Um("NOTA", id_nota));
    return linha ? rtl::VarToStr(linha->values[0]) : std::string();
}

double TipoDocumentoNFe(double id_nota) {
    const auto linha = framework::FirstRow(
        "SELECT TIPO_DOCUMENTO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :NOTA",
        Um("NOTA", id_nota));
    return linha ? Numero(linha->values[0]) : 0;
}

rtl::TDateTime DataVigenciaNotaTecnica(const std::string& codigo, const std::string& modelo,
                                       const std::string& ambiente, const std::string& versao,
                                       double empresa) {
    db::Params p;
    p.CreateParam("CODTECNICO").SetAsString(codigo);
    p.CreateParam("EMPRESA").SetAsFloat(empresa);
    p.CreateParam("MODELO_DOCUMENTO").SetAsString(modelo);
    p.CreateParam("VERSAO").SetAsString(versao);
    p.CreateParam("AMBIENTE").SetAsString(ambiente);
    const auto linha = framework::FirstRow(
        "SELECT velta_pdv.datavigencianotatecnica(:CODTECNICO, :EMPRESA, :MODELO_DOCUMENTO, "
        ":VERSAO, :AMBIENTE) AS DATA_VIGENCIA FROM DUAL",
        p);
    // A note without a date counts from 01/01/2021, which is never "in force".
    if (!linha || linha->values[0].IsNull())
        return rtl::EncodeDate(2021, 1, 1);
    return linha->values[0].AsDateTime();
}

void GravarTX2NFe(const TNFe& rNFe, const std::function<void(const std::string&, int)>& log) {
    try {
        db::Params p;
        p.CreateParam("tx2").SetAsString(rNFe.NFe ? rNFe.NFe->Text() : std::string());
        p.CreateParam("chave").SetAsString(rNFe.chave_acesso);
        p.CreateParam("id_nota_fiscal").SetAsInteger(rNFe.id_nota);
        framework::Execute(
            " update velta_nfe.nota_fiscal \n"
            "    set arquivo_tx2 = :tx2, chave_acesso = :chave \n"
            "  where id_nota_fiscal = :id_nota_fiscal \n",
            p);
    } catch (const std::exception& e) {
        if (log)
            log("Atenção! O TX2 e a chave de acesso " + rNFe.chave_acesso +
                    " não foram gravados na NFe: " + MensagemErroBanco(e.what()),
                255);
    }
}

const TX2NFe::NotaDoTexto& TX2NFe::notaDoTexto(int id_nota) {
    if (!emTexto_ || !notaDoTexto_.lida || notaDoTexto_.id != id_nota) {
        notaDoTexto_.id = id_nota;
        notaDoTexto_.modelo = ModeloDocumentoNFe(id_nota);
        notaDoTexto_.empresa = EmpresaNotaFiscal(id_nota);
        notaDoTexto_.lida = emTexto_;
    }
    return notaDoTexto_;
}

void TX2NFe::exibirLog(const std::string& texto, int cor) {
    if (opcoes_ && opcoes_->log)
        opcoes_->log(texto, cor);
}

void TX2NFe::incluirCamposTX2(rtl::TStringList& lista, db::Query& query) {
    // One rule for every TX2 query of the text.
    CamposTX2(lista, query, opcoes_ && opcoes_->nomesMaiusculos);
}

void TX2NFe::validarCategoriaNotaEntrada(int tpNF, int id_nota) {
    if (tpNF != 0)
        return;
    exibirLog("Validando Categoria da Nota de Entrada", 0);
    const auto linha = framework::FirstRow(
        "SELECT c.sequencial_categoria_entrada, c.descricao\n"
        "  FROM VELTA_NFE.NOTA_FISCAL n, VELTA_MAT.CATEGORIA_NOTA_ENTRADA c\n"
        " WHERE n.categoria = c.sequencial_categoria_entrada\n"
        "   AND c.atualiza_estoque_entrada = 'N'\n"
        "   AND c.tipo_movimentacao_cancelamento IS NULL\n"
        "   AND n.origem = 'ES'\n"
        "   AND n.id_nota_fiscal = :id_nota\n",
        Um("id_nota", id_nota));
    if (linha)
        throw rtl::Exception(
            "Atenção! Operação não permitida! É necessário parametrizar o Tipo de Movimentação "
            "de Estorno(Saída) na Categoria da Nota!\rCategoria de Entrada: " +
            rtl::VarToStr(linha->values[0]) + "-" + rtl::VarToStr(linha->values[1]));
    exibirLog("Categoria da Nota de Entrada Validada!!", 0);
}

void TX2NFe::gerar(TNFe& rNFe, const OpcoesTX2NFe& opcoes) {
    opcoes_ = &opcoes;
    emTexto_ = true;
    notaDoTexto_.lida = false;
    struct Esquecer {
        TX2NFe& t;
        ~Esquecer() {
            t.opcoes_ = nullptr;
            t.emTexto_ = false;
            t.notaDoTexto_.lida = false;
        }
    } esquecer{*this};
    // The text's some forty reads see one state of the invoice, and the
    // engine takes its read lock once for them all.
    db::ReadSnapshot leituras(framework::DataBase());
    montarConsultasTX2();
    rNFe.NFe = std::make_shared<rtl::TStringList>();
    rtl::TStringList& lista = *rNFe.NFe;
    lista.Add("INCLUIR");

    const int id = rNFe.id_nota;
    // Whether the invoice has items of tax situation 900 and of the
    // single-phase ones, in one pass over its items (the CST 51 test reads no
    // header column in layout 4.00). A plain select of the one column, not an
    // aggregate: the engine then works out only that column of the item view.
    int existeCST900 = 0, existeCSTMonofasica = 0;
    if (const ItensLidos* lote = gruposDoLote(id)) {
        // As the batch read them.
        existeCST900 = lote->podeAlgum('9') ? 1 : 0;
        existeCSTMonofasica = lote->podeAlgum('M') ? 1 : 0;
    } else {
        db::Statement situacoes = framework::DataBase().Prepare(
            "SELECT i.tag_icms FROM VELTA_NFE.VW_ITEM_NFE2 i\n"
            " WHERE i.id_nota_fiscal = :ID_NOTA AND i.tag_icms IN ('900', '002', '015', '053')\n");
        situacoes.Bind(Um("ID_NOTA", id));
        while (situacoes.Step() && (existeCST900 == 0 || existeCSTMonofasica == 0)) {
            if (situacoes.TextOf(0) == "900")
                existeCST900 = 1;
            else
                existeCSTMonofasica = 1;
        }
        situacoes.Reset();
    }

    // hashCSRT: Base64 of the SHA-1 of the company's CSRT followed by the
    // invoice's own access key; without a CSRT no hash (and no id line).
    // The invoice's key is read only when some company sends the hash.
    std::string hashCSRT;
    bool enviaHash = false;
    const auto enviam = framework::FirstRow(
        "SELECT COUNT(*) quantas FROM VELTA_NFE.PARAMETROS p\n"
        " WHERE NVL(p.envia_hash_resp_tecnico, 0) = 1\n");
    const bool algumaEnvia = enviam && Numero(enviam->Field("QUANTAS")) > 0;
    const auto nota =
        algumaEnvia
            ? framework::FirstRow(
                  "SELECT n.chave_acesso, n.codigo_empresa, NVL(p.envia_hash_resp_tecnico, 0) "
                  "envia\n"
                  "  FROM VELTA_NFE.VW_NFE2 n\n"
                  "  LEFT JOIN VELTA_NFE.PARAMETROS p ON p.codigo_empresa = n.codigo_empresa\n"
                  " WHERE n.id_nota = :ID_NOTA\n",
                  Um("ID_NOTA", id))
            : std::nullopt;
    if (nota && Numero(nota->Field("ENVIA")) == 1) {
        const std::string csrt = CsrtEmpresa(Numero(nota->Field("CODIGO_EMPRESA")));
        if (!csrt.empty()) {
            enviaHash = true;
            const auto digest = os::Sha1(csrt + rtl::VarToStr(nota->Field("CHAVE_ACESSO")));
            hashCSRT = rtl::EncodeBase64(
                std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size()));
        }
    }

    Q_TagsNFe.Close();
    Q_TagsNFe.ParamByName("id_nota").SetAsInteger(id);
    Q_TagsNFe.ParamByName("existeCST900").SetAsInteger(existeCST900);
    Q_TagsNFe.ParamByName("existeCSTMonofasica").SetAsInteger(existeCSTMonofasica);
    if (opcoes.impressora.empty())
        Q_TagsNFe.ParamByName("impressora_edoc").SetValue(rtl::Variant::Null());
    else
        Q_TagsNFe.ParamByName("impressora_edoc").SetAsString(opcoes.impressora);
    Q_TagsNFe.ParamByName("NAO_ENVIA_TRANSP").SetAsInteger(opcoes.naoEnviaTransp);
    Q_TagsNFe.ParamByName("AMBIENTE").SetAsString(opcoes.ambiente);
    Q_TagsNFe.ParamByName("hashCSRT").SetAsString(hashCSRT);
    Q_TagsNFe.Open();
    struct Fechar {
        db::Query& q;
        ~Fechar() { q.Close(); }
    } fechar{Q_TagsNFe};

    rNFe.chave_acesso = Q_TagsNFe.IsEmpty()
                            ? std::string()
                            : rtl::Copy(Q_TagsNFe.FieldByName("ID_A03").AsString(), 4, 44);
    if (rtl::Trim(rNFe.chave_acesso).empty())
        throw rtl::Exception("Atenção! A Chave de acesso não foi gerada corretamente!");

    int linhas = 0;
    while (!Q_TagsNFe.Eof()) {
        // The recipient's values the item rules take, as the header gives them.
        if (linhas++ == 0)
            for (const auto& [parametro, campo] :
                 {std::pair{"UF_DEST", "UF_E12"}, std::pair{"REGIME_TRIBUTARIO", "CRT_C21"},
                  std::pair{"IDENTIFICACAO_IE_DEST", "indIEDest_E16a"},
                  std::pair{"ID_DEST", "idDest_B11a"}, std::pair{"IND_FINAL", "indFinal_B25a"}})
                Q_TagsNFeItemCabecalho.ParamByName(parametro).SetValue(
                    Q_TagsNFe.FieldByName(campo).Value());
        validarCategoriaNotaEntrada(Q_TagsNFe.FieldByName("tpNF_B11").AsInteger(), id);
        ValidarSeriePessoaFisica(Q_TagsNFe.FieldByName("serie_B07").AsInteger(),
                                 opcoes.pessoaFisica);
        // Who pays the freight is part of the document: never guessed.
        if (rtl::Trim(Q_TagsNFe.FieldByName("modFrete_X02").AsString()).empty())
            throw rtl::Exception("Atenção! A nota fiscal " +
                                 Q_TagsNFe.FieldByName("nNF_B08").AsString() +
                                 " não possui a modalidade do frete (responsável pelo frete)"
                                 " informada. Informe a modalidade de frete do romaneio.");
        const std::size_t inicio = static_cast<std::size_t>(lista.Count());
        incluirCamposTX2(lista, Q_TagsNFe);
        // Without a CSRT the hash cannot be formed: neither line goes.
        if (!enviaHash)
            for (int i = lista.Count() - 1; i >= static_cast<int>(inicio); --i)
                if (rtl::StartsText("idCSRT_ZD08=", lista[i]) ||
                    rtl::StartsText("hashCSRT_ZD09=", lista[i]))
                    lista.Delete(i);
        incluirNotasReferenciadasTX2(lista, id);
        incluirCobrancaTX2(lista, id);
        incluirExportacaoTX2(lista, id);
        incluirObsContribuinteTX2(lista, id);
        incluirTagsAutorizacaoXML(lista, id);
        Q_TagsNFe.Next();
    }
    Q_TagsNFe.Close();

    // One header row (an invoice is in one branch of the view): its items
    // without reading the view again.
    if (linhas == 1)
        incluirItens(lista, id, Q_TagsNFeItemCabecalho);
    else
        incluirItensTX2NFe(lista, id, opcoes);
    incluirTagsPagamentoNFe(lista, id);
    incluirEmailTX2NFe(rNFe);
    lista.Add("SALVAR");
}
