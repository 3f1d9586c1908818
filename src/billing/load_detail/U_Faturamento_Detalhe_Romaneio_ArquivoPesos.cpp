// The load detail's import of the order weights files: every active order
// of the load must have its file; all boxes become lot rows of their items
// and the items take their quantities from their lots, all in one
// transaction.

#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "billing/load_detail/ArquivoPesos.h"
#include "billing/load_detail/ArquivoRetornoArmazem.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/RolePassword.h"
#include "platform/db/BatchInsert.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/WholeNumber.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;

namespace {

// An item of the load by its order and the product code of the files.
struct ChaveItem {
    double pedido;
    int codigo;
    bool operator==(const ChaveItem&) const = default;
};
struct HashChaveItem {
    std::size_t operator()(const ChaveItem& k) const noexcept {
        return std::hash<double>{}(k.pedido) * 10007u + static_cast<std::size_t>(k.codigo);
    }
};
struct ItemDaCaixa {
    double numero = 0;  // SEQUENCIAL_ITEM_PEDIDO
    rtl::Variant item, produto;
};

// The number a file line writes for a product code of the database (from 0
// to 9999, four digits in the file), when the code is that number's
// shortest text; none when no line can name it.
std::optional<int> CodigoDoArquivo(std::string_view codigo) {
    if (codigo.empty() || codigo.size() > 4 || (codigo.size() > 1 && codigo.front() == '0'))
        return std::nullopt;
    int v = 0;
    for (char c : codigo) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

std::string TF_Faturamento_Detalhe_Romaneio::PastaArquivosPesos() const {
    // Only the folder the plant configured: a shared temporary folder would
    // let any local user plant files that become lot weights.
    std::string pasta = rtl::Trim(ValorConfiguracaoVelta("PASTA_ARQUIVOS_PESOS"));
    if (!pasta.empty() && pasta.back() != '/')
        pasta += '/';
    return pasta;
}

void TF_Faturamento_Detalhe_Romaneio::b_ImportaPesosClick(Component* Sender) {
    (void)Sender;
    const rtl::Variant romaneio = Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value();
    // 1. The load's active orders.
    auto pedidos = Abre({"SELECT /*PRG#4407*/ P.SEQUENCIAL_PEDIDO, P.SEQUENCIAL_ROMANEIO,",
                         "       P.DATA_EMISSAO, P.CODIGO_CLIENTE", "  FROM VELTA_VEN.PEDIDO P",
                         " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                         "   AND P.SITUACAO = 'A'", " ORDER BY P.SEQUENCIAL_PEDIDO"},
                        {{"SEQUENCIAL_ROMANEIO", romaneio}});
    // 2. Every order has its file in the configured folder; every line
    // reads. Nothing is written yet.
    const std::string pasta = PastaArquivosPesos();
    if (pasta.empty()) {
        Aviso(
            "Atenção! A pasta dos arquivos de pesos não está configurada "
            "(PASTA_ARQUIVOS_PESOS). Nenhum arquivo foi importado.");
        lblProgresso.SetCaption("Erro na Busca de Arquivos...");
        return;
    }
    lblProgresso.SetCaption("Buscando arquivos...");
    App().ProcessMessages();
    struct Arquivo {
        double pedido;
        std::string nome;
        std::vector<arquivo_pesos::Caixa> caixas;
    };
    std::vector<Arquivo> arquivos;
    for (pedidos->First(); !pedidos->Eof(); pedidos->Next()) {
        const double pedido = Numero(pedidos->FieldByName("SEQUENCIAL_PEDIDO").Value());
        Arquivo a{pedido, arquivo_pesos::NomeArquivo(pedido), {}};
        std::string conteudo;
        if (!LeArquivo(pasta + a.nome, conteudo)) {
            Aviso("Arquivo: (" + a.nome + ") para importação não Encontrado!!!");
            lblProgresso.SetCaption("Erro na Busca de Arquivos...");
            return;
        }
        try {
            a.caixas = arquivo_pesos::LeTexto(conteudo, a.nome);
        } catch (...) {
            lblProgresso.SetCaption("");
            throw;
        }
        arquivos.push_back(std::move(a));
    }

    // 3, 4. The boxes and the items, all or nothing.
    lblProgresso.SetCaption("Importando dados do arquivo...");
    App().ProcessMessages();
    db::Database& banco = Q_Item_Pedido.GetDatabase();
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    try {
        db::Database::BlocksKeepTransaction mantem(banco);
        // The items of the load's orders by order and product code, read
        // once: the first item of each pair (the lowest item number) takes
        // the boxes. A file's product code is a number of four digits, and
        // it names the product whose code is its shortest text: only such
        // codes can be named. A line naming an order outside the load is
        // looked up by itself.
        std::unordered_map<ChaveItem, ItemDaCaixa, HashChaveItem> itens;
        {
            db::Params r;
            r.CreateParam("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
            db::Statement doRomaneio = banco.Prepare(
                "SELECT /*PRG#4407*/ IP.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO,"
                "       IP.SEQUENCIAL_ITEM_PEDIDO, PR.SEQUENCIAL_PRODUTO"
                "  FROM VELTA_VEN.PEDIDO P"
                "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
                "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
                " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"
                "   AND P.SITUACAO = 'A'");
            doRomaneio.Bind(r);
            while (doRomaneio.Step()) {
                const std::optional<int> codigo = CodigoDoArquivo(doRomaneio.TextOf(1));
                if (!codigo)
                    continue;
                const double numero = doRomaneio.AsDouble(2);
                auto [it, novo] = itens.try_emplace(ChaveItem{doRomaneio.AsDouble(0), *codigo});
                if (novo || numero < it->second.numero)
                    it->second = {numero, doRomaneio.Value(2), doRomaneio.Value(3)};
            }
            doRomaneio.Reset();
        }
        db::Statement itemDoProduto = banco.Prepare(
            "SELECT /*PRG#4407*/ IP.SEQUENCIAL_ITEM_PEDIDO, PR.SEQUENCIAL_PRODUTO"
            "  FROM VELTA_VEN.ITEM_PEDIDO IP"
            "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
            " WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
            "   AND PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"
            " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO");
        db::Params chave;
        chave.CreateParam("SEQUENCIAL_PEDIDO");
        chave.CreateParam("CODIGO_PRODUTO");
        // The boxes go to the lots several to a statement, each key drawn
        // from the sequence in the order of the boxes.
        db::BatchInsert lote(banco, "/*PRG#4407*/ VELTA_VEN.ITEM_PEDIDO_LOTE",
                             {{"ID_ITEM_PEDIDO_LOTE", "VELTA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL"},
                              {"SEQUENCIAL_ITEM_PEDIDO", ""},
                              {"ID_LOTE", ""},
                              {"PESO", ""},
                              {"NUMERO_CAIXA", ""},
                              {"DATA_PRODUCAO", ""},
                              {"SEQUENCIAL_PRODUTO", ""},
                              {"QUANTIDADE", ""},
                              {"DATA_MOVIMENTACAO", ":DATA_MOVIMENTACAO"},
                              {"PESO_EMBALAGEM", ""}});
        lote.Common().ParamByName("DATA_MOVIMENTACAO").SetAsDateTime(rtl::Now());
        for (Arquivo& a : arquivos) {
            for (arquivo_pesos::Caixa& c : a.caixas) {
                const ChaveItem par{c.pedido, static_cast<int>(c.codigoProduto)};
                auto it = itens.find(par);
                if (it == itens.end()) {
                    chave.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(c.pedido);
                    chave.ParamByName("CODIGO_PRODUTO")
                        .SetAsString(rtl::WholeNumberText(c.codigoProduto));
                    itemDoProduto.Bind(chave);
                    if (itemDoProduto.Step())
                        it = itens
                                 .emplace(par, ItemDaCaixa{itemDoProduto.AsDouble(0),
                                                           itemDoProduto.Value(0),
                                                           itemDoProduto.Value(1)})
                                 .first;
                    itemDoProduto.Reset();
                }
                if (it == itens.end())
                    throw rtl::Exception("Arquivo: (" + a.nome + ") linha " +
                                         std::to_string(c.linha) + ": o produto " + c.produto +
                                         " não pertence a um item do pedido " +
                                         rtl::FloatToStr(c.pedido) + ".");
                db::Param* caixa = lote.Row();
                caixa[0].SetValue(it->second.item);
                caixa[1].SetAsString(c.idLote);
                caixa[2].SetAsFloat(c.peso);
                caixa[3].SetAsString(c.numeroCaixa);
                caixa[4].SetAsDateTime(c.dataProducao);
                caixa[5].SetValue(it->second.produto);
                caixa[6].SetAsFloat(c.quantidade);
                caixa[7].SetAsFloat(c.pesoEmbalagem);
            }
        }
        lote.Flush();
        // Every item of the orders is expedited and takes its quantities
        // from its boxes: the orders of the files are the load's active
        // orders, updated together.
        lblProgresso.SetCaption("Atualizando dados nos pedidos...");
        Executa({"BEGIN",
                 "  VELTA_VEN.PKG_ITEM_PEDIDO_LOTE.EXPEDE_ITENS_ROMANEIO(:SEQUENCIAL_ROMANEIO);",
                 "END;"},
                {{"SEQUENCIAL_ROMANEIO", romaneio}});
        if (propria)
            banco.Commit();
    } catch (...) {
        if (propria && banco.InTransaction())
            banco.Rollback();
        lblProgresso.SetCaption("");
        throw;
    }
    // 5.
    lblProgresso.SetCaption("");
    Q_Item_Pedido.Close();
    Q_Item_Pedido.Open();
}
