// The load detail's import of the order weights files: every active order
// of the load must have its file; all boxes become lot rows of their items
// and the items take their quantities from their lots, all in one
// transaction.

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "billing/ArquivoPesos.h"
#include "billing/ArquivoRetornoArmazem.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/RolePassword.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;

namespace {

// The line "PASTA_ARQUIVOS_PESOS=..." of the settings file, if any.
std::string PastaDoArquivoConfiguracao() {
    std::ifstream conf(ArquivoConfiguracaoVelta());
    std::string linha;
    const std::string chave = "PASTA_ARQUIVOS_PESOS=";
    while (std::getline(conf, linha)) {
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        if (linha.rfind(chave, 0) == 0)
            return rtl::Trim(linha.substr(chave.size()));
    }
    return {};
}

}  // namespace

std::string TF_Faturamento_Detalhe_Romaneio::PastaArquivosPesos() const {
    std::string pasta;
    if (const char* env = std::getenv("VELTA_PASTA_ARQUIVOS_PESOS"); env != nullptr && *env)
        pasta = env;
    else
        pasta = PastaDoArquivoConfiguracao();
    if (pasta.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        pasta = tmp != nullptr && *tmp ? tmp : "/tmp";
    }
    if (pasta.back() != '/')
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
    lblProgresso.SetCaption("Buscando arquivos...");
    App().ProcessMessages();

    // 2. Every order has its file; every line reads. Nothing is written yet.
    const std::string pasta = PastaArquivosPesos();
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
        // once: the first item of each pair takes the boxes. A line naming an
        // order outside the load is looked up by itself.
        std::map<std::pair<double, std::string>, std::pair<rtl::Variant, rtl::Variant>> itens;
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
                "   AND P.SITUACAO = 'A'"
                " ORDER BY IP.SEQUENCIAL_ITEM_PEDIDO");
            doRomaneio.Bind(r);
            while (doRomaneio.Step())
                itens.emplace(std::pair{doRomaneio.AsDouble(0), std::string(doRomaneio.TextOf(1))},
                              std::pair{doRomaneio.Value(2), doRomaneio.Value(3)});
            doRomaneio.Reset();
        }
        std::set<std::pair<double, std::string>> procurados;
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
        db::Statement lote = banco.Prepare(
            "INSERT /*PRG#4407*/ INTO VELTA_VEN.ITEM_PEDIDO_LOTE"
            "  (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, NUMERO_CAIXA,"
            "   DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, DATA_MOVIMENTACAO, PESO_EMBALAGEM)"
            " VALUES (VELTA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, :SEQUENCIAL_ITEM_PEDIDO, :ID_LOTE,"
            "         :PESO, :NUMERO_CAIXA, :DATA_PRODUCAO, :SEQUENCIAL_PRODUTO, :QUANTIDADE,"
            "         :DATA_MOVIMENTACAO, :PESO_EMBALAGEM)");
        db::Params campos;
        for (const char* nome :
             {"SEQUENCIAL_ITEM_PEDIDO", "ID_LOTE", "PESO", "NUMERO_CAIXA", "DATA_PRODUCAO",
              "SEQUENCIAL_PRODUTO", "QUANTIDADE", "DATA_MOVIMENTACAO", "PESO_EMBALAGEM"})
            campos.CreateParam(nome);
        db::Param& item = campos.ParamByName("SEQUENCIAL_ITEM_PEDIDO");
        db::Param& idLote = campos.ParamByName("ID_LOTE");
        db::Param& peso = campos.ParamByName("PESO");
        db::Param& numeroCaixa = campos.ParamByName("NUMERO_CAIXA");
        db::Param& dataProducao = campos.ParamByName("DATA_PRODUCAO");
        db::Param& produto = campos.ParamByName("SEQUENCIAL_PRODUTO");
        db::Param& quantidade = campos.ParamByName("QUANTIDADE");
        db::Param& pesoEmbalagem = campos.ParamByName("PESO_EMBALAGEM");
        campos.ParamByName("DATA_MOVIMENTACAO").SetAsDateTime(rtl::Now());
        for (const Arquivo& a : arquivos) {
            for (const arquivo_pesos::Caixa& c : a.caixas) {
                auto par = std::pair{c.pedido, retorno_armazem::TextoNumero(c.codigoProduto)};
                auto it = itens.find(par);
                if (it == itens.end() && procurados.insert(par).second) {
                    chave.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(c.pedido);
                    chave.ParamByName("CODIGO_PRODUTO").SetAsString(par.second);
                    itemDoProduto.Bind(chave);
                    if (itemDoProduto.Step())
                        it = itens
                                 .emplace(par,
                                          std::pair{itemDoProduto.Value(0), itemDoProduto.Value(1)})
                                 .first;
                    itemDoProduto.Reset();
                }
                if (it == itens.end())
                    throw rtl::Exception("Arquivo: (" + a.nome + ") linha " +
                                         std::to_string(c.linha) + ": o produto " + c.produto +
                                         " não pertence a um item do pedido " +
                                         rtl::FloatToStr(c.pedido) + ".");
                item.SetValue(it->second.first);
                produto.SetValue(it->second.second);
                idLote.SetAsString(c.idLote);
                peso.SetAsFloat(c.peso);
                numeroCaixa.SetAsString(c.numeroCaixa);
                dataProducao.SetAsDateTime(c.dataProducao);
                quantidade.SetAsFloat(c.quantidade);
                pesoEmbalagem.SetAsFloat(c.pesoEmbalagem);
                lote.Execute(campos);
            }
        }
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
