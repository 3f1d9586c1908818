// The item blocks of the NF-e TX2 text: the item's fields and, inside each
// block, its import declaration with the additions, the presumed ICMS
// credit, and the export and fuel-origin groups.

#include <algorithm>
#include <map>
#include <set>

#include "edoc/common/TX2NFe.h"
#include "edoc/common/TX2NFe_Consultas.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace velta;

using tx2nfe::Fechar;
using tx2nfe::Sql;

// Writes the items of an invoice as blocks from INCLUIRITEM to SALVARITEM, the item's own fields
// first and then the parts nested inside it. Two paths lead to these lines: incluirItens queries
// one invoice, while lerItensDoLote reads many invoices ahead and incluirItensDoLote writes them
// out if they still fit the text being built. Both sides of the batch share itensDoLote_, which
// also records the groups of parts an invoice has, so that lookups can be skipped. Where the batch
// has no answer, the invoice is queried on its own. opcoes_ must be set before either path writes
// items.
void TX2NFe::incluirItensTX2NFe(rtl::TStringList& lista, int id_nota, const OpcoesTX2NFe& opcoes) {
    const OpcoesTX2NFe* antes = opcoes_;
    opcoes_ = &opcoes;
    // Puts the previous options back on every way out, a throw included; otherwise opcoes_ would
    // keep pointing at the caller's object after the call.
    struct Voltar {
        const OpcoesTX2NFe*& o;
        const OpcoesTX2NFe* antes;
        ~Voltar() { o = antes; }
    } voltar{opcoes_, antes};
    montarConsultasTX2();
    incluirItens(lista, id_nota, Q_TagsNFeItem);
}

namespace {

// The parameters of the item query the header's row sets, in the order a
// batch keeps the values its rows were read with (then the company and the
// model).
constexpr const char* kParametrosDoLote[] = {"UF_DEST", "REGIME_TRIBUTARIO",
                                             "IDENTIFICACAO_IE_DEST", "ID_DEST", "IND_FINAL"};
// The parameters are numbered per invoice, so this also bounds the size of the batch SQL: 120
// invoices are read as 50, 50 and 20.
constexpr std::size_t kNotasPorLeitura = 50;

// Gives a value a comparable text. A null or empty one becomes the single character \x01, so two
// missing values match each other but not a value that prints as ordinary text.
std::string Valor(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? std::string("\x01") : rtl::VarToStr(v);
}

}  // namespace

// Drops the rows and the known groups together, so pointers obtained from gruposDoLote must not be
// used after this.
void TX2NFe::esquecerItensDoLote() {
    itensDoLote_.clear();
}

// Fills itensDoLote_ in three reads per chunk: the recipients' values, the items computed with
// those values, and the groups of parts. It replaces any earlier batch. A std::exception in the
// first two reads discards the whole batch, earlier chunks included, and is not passed on; a
// failure in the third costs only the groups of that chunk.
void TX2NFe::lerItensDoLote(const std::vector<int>& notas, const OpcoesTX2NFe& opcoes) {
    esquecerItensDoLote();
    // The rows are read and formatted under these two options, so incluirItensDoLote compares them
    // with the options of the text before using a row.
    ambienteDoLote_ = opcoes.ambiente;
    maiusculasDoLote_ = opcoes.nomesMaiusculos;
    // A text per batch size, set again only when the size changes.
    auto texto = [](db::Query& q, int& notasDoTexto, int notas, std::string (*sql)(int)) {
        // With chunks of 50, 50 and 20 invoices the recipient text is built twice: the second
        // chunk finds the size unchanged and only binds new values.
        if (notasDoTexto == notas)
            return;
        q.SQL().Clear();
        q.SQL().Add(sql(notas));
        notasDoTexto = notas;
    };
    // Parameter numbers start at 1 while k starts at 0: k = 0 gives NOTA_1.
    auto nota = [](const char* prefixo, std::size_t k) { return prefixo + std::to_string(k + 1); };
    try {
        for (std::size_t de = 0; de < notas.size(); de += kNotasPorLeitura) {
            const std::vector<int> parte(notas.begin() + static_cast<std::ptrdiff_t>(de),
                                         notas.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                             notas.size(), de + kNotasPorLeitura)));
            // The recipient's values, the company and the model of each.
            struct Valores {
                rtl::Variant destinatario[5];
                double empresa = 0;
                std::string modelo;
                bool repetida = false;
            };
            std::map<int, Valores> valores;
            texto(Q_TagsNFeDestinatarioLote, notasDestinatarios_, static_cast<int>(parte.size()),
                  TextoDestinatariosDoLoteTX2);
            Q_TagsNFeDestinatarioLote.Close();
            for (std::size_t k = 0; k < parte.size(); ++k)
                Q_TagsNFeDestinatarioLote.ParamByName(nota("NOTA_", k)).SetAsInteger(parte[k]);
            Q_TagsNFeDestinatarioLote.Open();
            {
                Fechar fechar{Q_TagsNFeDestinatarioLote};
                for (; !Q_TagsNFeDestinatarioLote.Eof(); Q_TagsNFeDestinatarioLote.Next()) {
                    // The first row of an invoice inserts its entry and nova is true; a second row
                    // finds the entry there, which marks the invoice as repeated and keeps it out
                    // of the item read.
                    const auto [v, nova] =
                        valores.try_emplace(Q_TagsNFeDestinatarioLote.Fields(0).AsInteger());
                    // An invoice the view gives twice reads its own items.
                    v->second.repetida = !nova;
                    // Columns 1 to 5 must stay in the order of kParametrosDoLote and of prefixos
                    // below, since the values are matched by position alone.
                    for (int c = 0; c < 5; ++c)
                        v->second.destinatario[c] = Q_TagsNFeDestinatarioLote.Fields(c + 1).Value();
                    // As ModeloDocumentoNFe and EmpresaNotaFiscal give them.
                    const rtl::Variant empresa = Q_TagsNFeDestinatarioLote.Fields(6).Value();
                    v->second.empresa = empresa.IsNullOrEmpty() ? 0 : empresa.AsFloat();
                    v->second.modelo = rtl::Trim(Q_TagsNFeDestinatarioLote.Fields(7).AsString());
                    if (v->second.modelo.empty())
                        v->second.modelo = "55";
                }
            }
            // Keeps the invoices the recipient query answered exactly once, in the order asked.
            // The search in lidas drops an id given twice in the chunk; it would otherwise append
            // a second set of seven values to its entry, and the comparison in incluirItensDoLote
            // could not match.
            std::vector<int> lidas;
            for (const int id : parte)
                if (const auto v = valores.find(id);
                    v != valores.end() && !v->second.repetida &&
                    std::find(lidas.begin(), lidas.end(), id) == lidas.end())
                    lidas.push_back(id);
            // Without an invoice there is no item text to build, so the chunk ends before a query
            // for zero invoices.
            if (lidas.empty())
                continue;
            // Sized by lidas and not by parte: if 3 of 50 invoices were left out, the text is
            // built for 47.
            texto(Q_TagsNFeItemLote, notasItens_, static_cast<int>(lidas.size()),
                  TextoItensDoLoteTX2);
            Q_TagsNFeItemLote.Close();
            for (std::size_t k = 0; k < lidas.size(); ++k) {
                const Valores& v = valores[lidas[k]];
                Q_TagsNFeItemLote.ParamByName(nota("NOTA_", k)).SetAsInteger(lidas[k]);
                const char* prefixos[] = {"UF_", "REGIME_", "IE_", "DEST_", "FINAL_"};
                for (int c = 0; c < 5; ++c)
                    Q_TagsNFeItemLote.ParamByName(nota(prefixos[c], k)).SetValue(v.destinatario[c]);
                Q_TagsNFeItemLote.ParamByName(nota("EMPRESA_", k)).SetAsFloat(v.empresa);
                Q_TagsNFeItemLote.ParamByName(nota("MODELO_", k)).SetAsString(v.modelo);
                // The entry is created before any item row arrives, so an invoice without items is
                // still answered by the batch, with no blocks and no query of its own.
                ItensLidos& lida = itensDoLote_[lidas[k]];
                for (const rtl::Variant& d : v.destinatario)
                    lida.valores.push_back(Valor(d));
                // Goes through a Variant just as the company does in incluirItensDoLote, so that
                // both sides format the number the same way.
                lida.valores.push_back(Valor(rtl::Variant(v.empresa)));
                lida.valores.push_back(v.modelo);
            }
            Q_TagsNFeItemLote.ParamByName("AMBIENTE").SetAsString(opcoes.ambiente);
            Q_TagsNFeItemLote.Open();
            Fechar fechar{Q_TagsNFeItemLote};
            // The column's position is handed to CamposTX2Ate with each row and also tells which
            // invoice the row belongs to.
            const int chave = Q_TagsNFeItemLote.FieldByName("id_nota_lote").Index();
            for (; !Q_TagsNFeItemLote.Eof(); Q_TagsNFeItemLote.Next()) {
                rtl::TStringList linhas;
                CamposTX2Ate(linhas, Q_TagsNFeItemLote, chave, opcoes.nomesMaiusculos);
                std::vector<std::string> campos;
                campos.reserve(static_cast<std::size_t>(linhas.Count()));
                for (int l = 0; l < linhas.Count(); ++l)
                    campos.push_back(linhas[l]);
                // Rows are appended as they arrive, so the order of the batch query within an
                // invoice is the order of its items in the text.
                itensDoLote_[Q_TagsNFeItemLote.Fields(chave).AsInteger()].itens.emplace_back(
                    Q_TagsNFeItemLote.FieldByName("id_item_nota").AsInteger(), std::move(campos));
            }
            // Runs once the items of the chunk are stored, because it completes the entries made
            // above.
            lerPartesDoLote(lidas);
        }
    } catch (const std::exception&) {
        // Each text reads its own items, and fails there as it would have.
        esquecerItensDoLote();
    }
}

// Records which pairs of group and key each invoice has. The rows are gathered in a local map and
// handed over after the last one, so a read that breaks off halfway does not leave a partial set
// that would hide existing parts.
void TX2NFe::lerPartesDoLote(const std::vector<int>& notas) {
    // A failed read leaves the texts to look every part up.
    try {
        auto nota = [](std::size_t k) { return "NOTA_" + std::to_string(k + 1); };
        // The parameter count depends on the number of invoices, so the text is rebuilt only when
        // that number changes.
        if (notasPartes_ != static_cast<int>(notas.size())) {
            Q_TagsNFePartesLote.SQL().Clear();
            Q_TagsNFePartesLote.SQL().Add(TextoPartesDoLoteTX2(static_cast<int>(notas.size())));
            notasPartes_ = static_cast<int>(notas.size());
        }
        Q_TagsNFePartesLote.Close();
        for (std::size_t k = 0; k < notas.size(); ++k)
            Q_TagsNFePartesLote.ParamByName(nota(k)).SetAsInteger(notas[k]);
        Q_TagsNFePartesLote.Open();
        Fechar fechar{Q_TagsNFePartesLote};
        std::map<int, std::set<std::pair<char, int>>> partes;
        for (; !Q_TagsNFePartesLote.Eof(); Q_TagsNFePartesLote.Next()) {
            const std::string parte = Q_TagsNFePartesLote.Fields(0).AsString();
            partes[Q_TagsNFePartesLote.Fields(1).AsInteger()].emplace(
                parte.empty() ? ' ' : parte[0], Q_TagsNFePartesLote.Fields(2).AsInteger());
        }
        // Goes through the invoices asked for and not those found: one without rows gets an empty
        // set with partesLidas true, meaning known to have no parts, which differs from not having
        // been read.
        for (const int id : notas) {
            ItensLidos& lida = itensDoLote_[id];
            lida.partes = std::move(partes[id]);
            lida.partesLidas = true;
        }
    } catch (const std::exception&) {
        for (const int id : notas)
            if (const auto lida = itensDoLote_.find(id); lida != itensDoLote_.end()) {
                lida->second.partesLidas = false;
                lida->second.partes.clear();
            }
    }
}

// Answers true when nothing is known about the invoice, so a false lets the caller skip a query
// while a true promises no rows.
bool TX2NFe::podeTerGrupo(int id_nota, char grupo) const {
    const ItensLidos* lidos = gruposDoLote(id_nota);
    return !lidos || lidos->podeAlgum(grupo);
}

// Null means that the groups are unknown, either because the invoice is not in the batch or
// because its parts were not read. It must not be taken as having none.
const TX2NFe::ItensLidos* TX2NFe::gruposDoLote(int id_nota) const {
    const auto lidos = itensDoLote_.find(id_nota);
    return lidos == itensDoLote_.end() || !lidos->second.partesLidas ? nullptr : &lidos->second;
}

// Writes the items from the batch and returns true, or returns false before touching lista, so
// that incluirItens can run its query without repeating lines. The stored rows are used only if
// the options, the five recipient parameters, the company and the model all equal those they were
// read with.
bool TX2NFe::incluirItensDoLote(rtl::TStringList& lista, int id_nota, const std::string& modelo,
                                double empresa) {
    const auto lidos = itensDoLote_.find(id_nota);
    if (lidos == itensDoLote_.end() || lidos->second.valores.empty() ||
        opcoes_->ambiente != ambienteDoLote_ || opcoes_->nomesMaiusculos != maiusculasDoLote_)
        return false;
    // The values the text's own item query would be given now.
    std::vector<std::string> agora;
    // Reads the parameters currently set on the header's item query, so they must have been set
    // for this invoice before the call.
    for (const char* p : kParametrosDoLote)
        agora.push_back(Valor(Q_TagsNFeItemCabecalho.ParamByName(p).value));
    agora.push_back(Valor(rtl::Variant(empresa)));
    agora.push_back(modelo);
    if (agora != lidos->second.valores)
        return false;
    // The rows serve one text; the groups stay for the rest of its text.
    ItensLidos& nota = lidos->second;
    // Emptying valores is what marks the rows as used: a second call for the invoice stops at the
    // first check and queries again. The entry itself stays, since podeTerGrupo still needs its
    // groups.
    const auto itens = std::move(nota.itens);
    nota.itens.clear();
    nota.valores.clear();
    for (const auto& [item, campos] : itens) {
        lista.Add("INCLUIRITEM");
        for (const std::string& campo : campos)
            lista.Add(campo);
        incluirPartesDoItem(lista, id_nota, item, modelo, opcoes_->ambiente, &nota);
        lista.Add("SALVARITEM");
    }
    return true;
}

// Adds the parts of one item, in the order they take inside its block. With lidos a lookup runs
// only if the batch lists its group; without it every lookup runs. Most groups are asked by item,
// but 'E' is asked with key 0, so it is not tied to a single item here.
void TX2NFe::incluirPartesDoItem(rtl::TStringList& lista, int id_nota, int item,
                                 const std::string& modelo, const std::string& ambiente,
                                 const ItensLidos* lidos) {
    // Inbound and outbound items share one numbering in the item view:
    // every part is looked up by the item within this invoice.
    auto pode = [&](char parte, int chave) { return !lidos || lidos->pode(parte, chave); };
    if (pode('E', 0))
        incluirTagsDI(lista, id_nota, item, modelo, ambiente);
    if (pode('P', item))
        incluirTagsCreditoPresumido(lista, id_nota, item, modelo, ambiente);
    if (pode('C', item))
        incluirTagsItemExportacao(lista, id_nota, item);
    // One method serves both groups, so either of them is enough to call it.
    if (pode('I', item) || pode('D', item))
        incluirTagsExportacaoIndireta(lista, id_nota, item);
    if (pode('O', item))
        incluirTagsOrigemCombustivel(lista, id_nota, item);
}

// Only the header's item query may be answered by the batch, because the stored values are
// compared with that query's parameters. Any other query passed in is run, with the four
// parameters set here; others it may have are left as they stand.
void TX2NFe::incluirItens(rtl::TStringList& lista, int id_nota, db::Query& itens) {
    const NotaDoTexto& nota = notaDoTexto(id_nota);
    const std::string modelo = nota.modelo;
    const double empresa = nota.empresa;
    const std::string& ambiente = opcoes_->ambiente;

    if (&itens == &Q_TagsNFeItemCabecalho && incluirItensDoLote(lista, id_nota, modelo, empresa))
        return;
    itens.Close();
    itens.ParamByName("id_nota_fiscal").SetAsInteger(id_nota);
    itens.ParamByName("MODELO_DOC").SetAsString(modelo);
    itens.ParamByName("AMBIENTE").SetAsString(ambiente);
    itens.ParamByName("EMPRESA").SetAsFloat(empresa);
    itens.Open();
    Fechar fechar{itens};
    // The item query stays open while the parts of each row are looked up, so those lookups must
    // use query objects of their own.
    for (; !itens.Eof(); itens.Next()) {
        const int item = itens.FieldByName("id_item_nota").AsInteger();
        lista.Add("INCLUIRITEM");
        incluirCamposTX2(lista, itens);
        incluirPartesDoItem(lista, id_nota, item, modelo, ambiente);
        lista.Add("SALVARITEM");
    }
}

// Adds the DI part of an inbound item that has a declaration number, and nothing otherwise. The
// model and environment are accepted but not used.
void TX2NFe::incluirTagsDI(rtl::TStringList& lista, int id_nota, int id_item_nota,
                           const std::string& modelo, const std::string& ambiente) {
    (void)modelo;
    (void)ambiente;
    // Only inbound invoices carry an import declaration.
    Sql(Q_TagsNFeItemDI,
        "SELECT /*TX2*/ TO_CHAR(i.numero_di) \"nDI_I19\",\n"
        "       TO_CHAR(i.data_desembaraco, 'YYYY-MM-DD') \"dDI_I20\",\n"
        "       i.local_desembaraco \"xLocDesemb_I21\", i.uf_desembaraco \"UFDesemb_I22\",\n"
        "       TO_CHAR(i.data_desembaraco, 'YYYY-MM-DD') \"dDesemb_I23\",\n"
        "       i.id_item_nota \"id_item_nota\"\n"
        "  FROM VELTA_NFE.VW_ITEM_NFE2 i\n"
        "  JOIN VELTA_NFE.NOTA_FISCAL n ON n.id_nota_fiscal = i.id_nota_fiscal\n"
        " WHERE i.id_item_nota = :id_item_nota AND i.id_nota_fiscal = :id_nota_fiscal\n"
        "   AND n.tipo_documento = 0 AND i.numero_di IS NOT NULL\n");
    Q_TagsNFeItemDI.Close();
    Q_TagsNFeItemDI.ParamByName("id_item_nota").SetAsInteger(id_item_nota);
    Q_TagsNFeItemDI.ParamByName("id_nota_fiscal").SetAsInteger(id_nota);
    Q_TagsNFeItemDI.Open();
    Fechar fechar{Q_TagsNFeItemDI};
    if (Q_TagsNFeItemDI.IsEmpty())
        return;
    lista.Add("INCLUIRPARTE=DI");
    incluirCamposTX2(lista, Q_TagsNFeItemDI);
    // The additions are nested, so they have to be written before the DI part is closed.
    incluirTagsAdicoesDI(lista, id_nota, id_item_nota);
    lista.Add("SALVARPARTE=DI");
}

void TX2NFe::incluirTagsAdicoesDI(rtl::TStringList& lista, int id_nota, int id_item_nota) {
    // The sequence runs over the whole item and does not restart for each addition: additions 2, 1
    // and 1 come out as 1, 1, 2 with sequences 1, 2, 3. ORDER BY 2 sorts by that sequence. A null
    // or zero discount gives null, while 12.5 gives 12.50. The join to the inbound invoice is
    // needed because the item number alone does not identify the item.
    Sql(Q_TagsNFeItemDIAdicoes,
        "SELECT /*TX2*/ a.numero_adicao \"nAdicao_I26\",\n"
        "       ROW_NUMBER() OVER (ORDER BY a.numero_adicao, a.id_item_entrada_adicao)\n"
        "         \"nSeqAdic_I27\",\n"
        "       a.codigo_fabricante \"cFabricante_I28\",\n"
        "       CASE WHEN NVL(a.desconto, 0) <> 0\n"
        "            THEN TO_CHAR(a.desconto, 'FM999999999999990.00') END \"vDescDI_I29\",\n"
        "       ie.numero_acdraw \"nDraw_I29a\", a.id_item_entrada_adicao \"id\"\n"
        "  FROM VELTA_MAT.ITEM_ENTRADA ie\n"
        "  JOIN VELTA_MAT.ITEM_ENTRADA_ADICAO a\n"
        "    ON a.sequencial_item_entrada = ie.sequencial_item_entrada\n"
        "  JOIN VELTA_MAT.NOTA_ENTRADA ne\n"
        "    ON ne.sequencial_nota_entrada = ie.sequencial_nota_entrada\n"
        " WHERE ie.id_item_nota = :id_item_nota AND ne.id_nota_fiscal = :id_nota_fiscal\n"
        " ORDER BY 2\n");
    Q_TagsNFeItemDIAdicoes.Close();
    Q_TagsNFeItemDIAdicoes.ParamByName("id_item_nota").SetAsInteger(id_item_nota);
    Q_TagsNFeItemDIAdicoes.ParamByName("id_nota_fiscal").SetAsInteger(id_nota);
    Q_TagsNFeItemDIAdicoes.Open();
    Fechar fechar{Q_TagsNFeItemDIAdicoes};
    for (; !Q_TagsNFeItemDIAdicoes.Eof(); Q_TagsNFeItemDIAdicoes.Next()) {
        lista.Add("INCLUIRPARTE=ADI");
        incluirCamposTX2(lista, Q_TagsNFeItemDIAdicoes);
        lista.Add("SALVARPARTE=ADI");
    }
}

void TX2NFe::incluirTagsCreditoPresumido(rtl::TStringList& lista, int id_nota, int id_item_nota,
                                         const std::string& modelo, const std::string& ambiente) {
    // The presumed credit, once its note is in force.
    Sql(Q_TagsNFeItemCredPresumido,
        "SELECT /*TX2*/ i.cod_ajuste_presumido_apuracao \"cCredPresumido_I05h\",\n"
        "       TO_CHAR(NVL(i.aliquota_credito_presumido, 0), 'FM990.0000') "
        "\"pCredPresumido_I05i\",\n"
        "       TO_CHAR(i.valor_credito_presumido, 'FM9999999999990.00') "
        "\"vCredPresumido_I05j\",\n"
        "       i.id_item_nota \"id_item_nota\"\n"
        "  FROM VELTA_NFE.VW_ITEM_NFE2 i\n"
        "  JOIN VELTA_NFE.NOTA_FISCAL n ON n.id_nota_fiscal = i.id_nota_fiscal\n"
        " WHERE i.id_item_nota = :id_item_nota AND i.id_nota_fiscal = :id_nota_fiscal\n"
        "   AND NVL(i.valor_credito_presumido, 0) > 0\n"
        "   AND TRUNC(SYSDATE) >= VELTA_PDV.DATAVIGENCIANOTATECNICA('2019.001',\n"
        "         n.codigo_empresa, :MODELO_DOC, '1.62', :AMBIENTE)\n");
    Q_TagsNFeItemCredPresumido.Close();
    Q_TagsNFeItemCredPresumido.ParamByName("id_item_nota").SetAsInteger(id_item_nota);
    Q_TagsNFeItemCredPresumido.ParamByName("id_nota_fiscal").SetAsInteger(id_nota);
    Q_TagsNFeItemCredPresumido.ParamByName("MODELO_DOC").SetAsString(modelo);
    Q_TagsNFeItemCredPresumido.ParamByName("AMBIENTE").SetAsString(ambiente);
    Q_TagsNFeItemCredPresumido.Open();
    Fechar fechar{Q_TagsNFeItemCredPresumido};
    // Leaves before the part is opened, so an item without the credit gets no empty I05G block.
    if (Q_TagsNFeItemCredPresumido.IsEmpty())
        return;
    lista.Add("INCLUIRPARTE=I05G");
    incluirCamposTX2(lista, Q_TagsNFeItemCredPresumido);
    lista.Add("SALVARPARTE=I05G");
}
