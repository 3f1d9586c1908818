// The load detail's warehouse return file: the return note, the import of
// the warehouse's file cut by its layout and checked by the database, the
// page's state and the undo.

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "billing/load_detail/ArquivoRetornoArmazem.h"
#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Sql.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Valores.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "framework/global/Lookups.h"
#include "platform/db/BatchInsert.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/rtl/WholeNumber.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::ui;
using namespace detalhe_romaneio;
using retorno_armazem::CampoLayout;

namespace {

// Runs the warehouse return of a load: the user picks the return note, the file is cut by the
// warehouse's layout into a work table, and database procedures check it and then import it. The
// load's stored file decides the state of the page: EstadoRetornoArmazem reads it again, with the
// inconsistency lists, and sets the controls. B_importarClick imports or undoes according to the
// button's caption that this leaves. ImportaRetornoArmazem keeps the file, the lines and the
// import in one transaction and, on an error, rolls back and reads the state again.
void Ativo(DBEdit& controle, SpeedButton& botao, bool ativo) {
    controle.SetEnabled(ativo);
    controle.SetColor(ativo ? clWindow : clMenu);
    botao.SetEnabled(ativo);
}

}  // namespace

// Reads the load again instead of trusting the screen, because it is called after the undo, after
// the check and after a rollback. It ends in one of three states: no file stored, file stored with
// inconsistencies, or file stored without them.
void TF_Faturamento_Detalhe_Romaneio::EstadoRetornoArmazem() {
    const rtl::Variant romaneio = Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value();
    Q_Romaneio.Close();
    Q_Romaneio.ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
    Q_Romaneio.Open();
    if (Q_Romaneio.IsEmpty() || Q_Romaneio.FieldByName("ARQUIVO_IMPORTADO").IsNull()) {
        // B_importarClick compares the caption with this exact text, ampersand included, to choose
        // between import and undo, so the two places must change together.
        B_importar.SetCaption("&Importar");
        TabInconsistencias.SetTabVisible(false);
        B_Detalhes.SetEnabled(false);
        Ativo(DBEditNotaRetorno, SpeedButton1, true);
        return;
    }
    B_importar.SetCaption("Desfazer &Importar");
    // ImportaRetornoArmazem tests the mandatory list right after calling this method, so both
    // lists have to be read again here and not just the one that drives the tab.
    for (db::Query* q : {&Q_Inconsistencias, &Q_InconsistenciasObrigatorias}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
        q->Open();
    }
    TabInconsistencias.SetTabVisible(!Q_Inconsistencias.IsEmpty());
    // One row of whatever severity in Q_Inconsistencias turns the button off here. During an
    // import the button is set once more afterwards, from the mandatory list alone.
    B_Detalhes.SetEnabled(Q_Inconsistencias.IsEmpty());
    Ativo(DBEditNotaRetorno, SpeedButton1, false);
}

void TF_Faturamento_Detalhe_Romaneio::B_importarClick(Component* Sender) {
    (void)Sender;
    db::Query& r = Romaneio();
    // 1. What was typed is saved first.
    if (r.State() == db::DatasetState::Edit || r.State() == db::DatasetState::Insert) {
        // The undo and the import reach the load in the database by its key, so values still held
        // only in the dataset would be unknown to them.
        Grava();
        Altera();
    }
    const rtl::Variant romaneio = r.FieldByName("SEQUENCIAL_ROMANEIO").Value();
    // 2.
    if (r.FieldByName("SEQUENCIAL_NOTA_ENTRADA").IsNull()) {
        Erro("É necessário informar a Nota de Retorno! ");
        return;
    }
    if (B_importar.Caption() != "&Importar") {
        // 3. Undo.
        Executa({"BEGIN",
                 "  VELTA_VEN.PKG_ROMANEIO.DESFAZER_IMPORTACAO_REMESSA(:P_SEQUENCIAL_ROMANEIO);",
                 "  COMMIT;", "END;"},
                {{"P_SEQUENCIAL_ROMANEIO", romaneio}});
        // The undo block has already committed, so this reads what the undo left in the load and
        // sets the page from it.
        EstadoRetornoArmazem();
    } else {
        // 4. Import.
        Q_LayoutRetornoArmazenagem.Close();
        Q_LayoutRetornoArmazenagem.ParamByName("ID_ARMAZEM_EXPORTACAO")
            .SetValue(r.FieldByName("ID_ARMAZEM_EXPORTACAO").Value());
        Q_LayoutRetornoArmazenagem.Open();
        // Without a layout the lines cannot be cut, so the method stops before asking for a file
        // and leaves the items as they are.
        if (Q_LayoutRetornoArmazenagem.IsEmpty()) {
            Erro(
                "É necessário Configurar o Layout Arquivo Retorno Recepção Física no Cadastro do "
                "Armazém ! ");
            return;
        }
        std::vector<CampoLayout> layout;
        for (Q_LayoutRetornoArmazenagem.First(); !Q_LayoutRetornoArmazenagem.Eof();
             Q_LayoutRetornoArmazenagem.Next())
            layout.push_back(
                {Q_LayoutRetornoArmazenagem.FieldByName("NOME").AsString(),
                 static_cast<int>(
                     Numero(Q_LayoutRetornoArmazenagem.FieldByName("POSICAO_INICIAL").Value())),
                 static_cast<int>(
                     Numero(Q_LayoutRetornoArmazenagem.FieldByName("TAMANHO").Value()))});
        OpenDialog dialogo(this);
        dialogo.Title = "Arquivo Retorno Armazém";
        dialogo.Filter = "Arquivos texto (*.txt)|*.txt|Todos os arquivos (*.*)|*.*";
        // Cancelling the dialog changes nothing in the load; the method just goes on to read the
        // items again.
        if (dialogo.Execute()) {
            std::string conteudo;
            if (!LeArquivo(dialogo.FileName, conteudo))
                throw rtl::Exception("Não foi possível ler o arquivo " + dialogo.FileName + ".");
            ImportaRetornoArmazem(romaneio, conteudo, layout);
        }
    }
    // 6.
    Q_Item_Pedido.Close();
    Q_Item_Pedido.Open();
    AtualizaTotalItens();
    cxGridArmazemDBTableView1.ExpandAll();
}

// Stores the file, fills the work table, has the database check it and imports only when no
// mandatory inconsistency is found. With mandatory ones the file and its lines are still
// committed, so the page then offers the undo. An exception at whatever step takes everything
// back.
void TF_Faturamento_Detalhe_Romaneio::ImportaRetornoArmazem(
    const rtl::Variant& romaneio, const std::string& conteudo,
    const std::vector<CampoLayout>& layout) {
    db::Database& banco = Q_Romaneio.GetDatabase();
    // A transaction already open is joined, not nested: the commit or rollback below also settles
    // whatever it held before this call.
    if (!banco.InTransaction())
        banco.StartTransaction();
    try {
        // It lives as long as the try block: still there at the commit, but already destroyed when
        // the handler starts its rollback.
        db::Database::BlocksKeepTransaction mantem(banco);
        // 4.1 The file goes with the import.
        {
            db::Params p;
            // The file must be stored before the state is read below. With ARQUIVO_IMPORTADO still
            // null, EstadoRetornoArmazem would return early and the mandatory list would not be
            // read for this file.
            p.CreateParam("ARQUIVO_IMPORTADO").SetAsBlob(conteudo);
            p.CreateParam("SEQUENCIAL_ROMANEIO").SetValue(romaneio);
            banco
                .Prepare(
                    "UPDATE /*PRG#4407*/ VELTA_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = "
                    ":ARQUIVO_IMPORTADO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO")
                .Execute(p);
        }

        // 4.3 Every line goes to the work table with its place and length
        // (the columns of the fields the layout gives), 4.4 then the database
        // checks the lines and the totals of each product and order at once.
        using retorno_armazem::Campo;
        const retorno_armazem::Cortador cortador(layout);
        const bool temQuantidade = cortador.Tem(Campo::Quantidade);
        const bool temPeso = cortador.Tem(Campo::Peso);
        // Emptied first, so that lines of an earlier import do not stand beside those of this
        // file.
        banco.ExecSQL("DELETE /*PRG#4407*/ FROM VELTA_VEN.TEMP_REMESSA_ARMAZENAGEM");
        struct Coluna {
            const char* nome;
            std::optional<Campo> campo;  // none: always written
        };
        std::vector<db::BatchInsert::Column> colunas;
        // The order field feeds two columns: SEQUENCIAL_PEDIDO takes the text as cut,
        // NUMERO_PEDIDO the number parsed from it.
        for (const Coluna& c :
             {Coluna{"CODIGO_PRODUTO", Campo::CodigoProduto}, Coluna{"QUANTIDADE", std::nullopt},
              Coluna{"UNIDADE", Campo::Unidade}, Coluna{"PESO", Campo::Peso},
              Coluna{"CODIGO_BARRAS", Campo::CodigoBarra}, Coluna{"CARGA", Campo::Carga},
              Coluna{"SEQUENCIAL_PEDIDO", Campo::SequencialPedido},
              Coluna{"LINHA_ENTREGA", Campo::LinhaEntrega}, Coluna{"LINHA", std::nullopt},
              Coluna{"QUANTIDADE_CARACTERES", std::nullopt},
              Coluna{"NUMERO_PEDIDO", Campo::SequencialPedido}}) {
            if (c.campo && !cortador.Tem(*c.campo))
                continue;  // stays null
            colunas.push_back({c.nome, ""});
        }
        // Each column's place among a row's values (none: not written).
        auto lugar = [&colunas](const char* nome) -> int {
            const auto it = std::find_if(colunas.begin(), colunas.end(),
                                         [nome](const auto& c) { return c.name == nome; });
            return it == colunas.end() ? -1 : static_cast<int>(it - colunas.begin());
        };
        // If the layout gives only the product code and the weight, colunas holds CODIGO_PRODUTO,
        // QUANTIDADE, PESO, LINHA and QUANTIDADE_CARACTERES, at places 0 to 4, and numeroPedido is
        // -1. The places must be found before colunas is moved into the batch, since lugar
        // searches that same vector.
        const int codigoProduto = lugar("CODIGO_PRODUTO");
        const int quantidadeLinha = lugar("QUANTIDADE");
        const int pesoLinha = lugar("PESO");
        const int numeroLinha = lugar("LINHA");
        const int caracteres = lugar("QUANTIDADE_CARACTERES");
        const int numeroPedido = lugar("NUMERO_PEDIDO");
        // The fields written as they are in the file.
        std::vector<std::pair<int, Campo>> textos;
        // Only the fields that have a column are kept, so the loop over the lines can write them
        // without testing the place again.
        for (const auto& [nome, campo] :
             {std::pair{"UNIDADE", Campo::Unidade}, std::pair{"CODIGO_BARRAS", Campo::CodigoBarra},
              std::pair{"CARGA", Campo::Carga},
              std::pair{"SEQUENCIAL_PEDIDO", Campo::SequencialPedido},
              std::pair{"LINHA_ENTREGA", Campo::LinhaEntrega}})
            if (const int k = lugar(nome); k >= 0)
                textos.emplace_back(k, campo);
        // The lines go to the work table several to a statement.
        db::BatchInsert temporaria(banco, "/*PRG#4407*/ VELTA_VEN.TEMP_REMESSA_ARMAZENAGEM",
                                   std::move(colunas));
        // These are views into conteudo, not copies, so the text must stay unchanged until the
        // last line is written.
        const std::vector<std::string_view> linhas = retorno_armazem::LinhasDe(conteudo);
        for (std::size_t n = 0; n < linhas.size(); ++n) {
            const std::string_view texto = linhas[n];
            const retorno_armazem::CamposLinha l = cortador.Corta(texto);
            auto numero = [&](Campo campo, const char* nome) -> std::optional<double> {
                const std::optional<std::string_view>& valor = l[campo];
                if (!valor)
                    return std::nullopt;
                const auto v = retorno_armazem::NumeroPonto(*valor);
                if (!v)
                    throw rtl::EConvertError("'" + std::string(*valor) +
                                             "' não é um número válido (" + nome + ", linha " +
                                             std::to_string(n + 1) + ")");
                return v;
            };
            // Order and product are the two fields where a bad number stops the import; quantity
            // and weight fall back to 0 instead.
            const std::optional<double> pedido =
                numero(Campo::SequencialPedido, "SEQUENCIAL_PEDIDO");
            const std::optional<double> produto = numero(Campo::CodigoProduto, "CODIGO_PRODUTO");
            db::Param* linha = temporaria.Row();
            if (codigoProduto >= 0) {
                if (produto)
                    linha[codigoProduto].SetAsString(rtl::WholeNumberText(*produto));
                else
                    linha[codigoProduto].SetValue(rtl::Variant::Null());
            }
            // A layout without quantity makes each line count as 1. When the layout has the field
            // but the line lacks it or holds no valid number, the quantity is 0, not 1.
            if (temQuantidade)
                linha[quantidadeLinha].SetAsFloat(
                    retorno_armazem::NumeroPonto(l[Campo::Quantidade].value_or("")).value_or(0));
            else
                linha[quantidadeLinha].SetValue(rtl::Variant(1));
            // Without a weight in the layout there is no PESO column in the insert and pesoLinha
            // is -1, so this test also guards the index.
            if (temPeso)
                linha[pesoLinha].SetAsFloat(
                    retorno_armazem::NumeroPonto(l[Campo::Peso].value_or("")).value_or(0));
            for (const auto& [k, campo] : textos) {
                // The column is part of the insert for all lines, so a line too short for the
                // field needs an explicit null in its place.
                if (const auto& valor = l[campo])
                    linha[k].SetAsString(*valor);
                else
                    linha[k].SetValue(rtl::Variant::Null());
            }
            linha[numeroLinha].SetAsInteger(static_cast<std::int64_t>(n + 1));
            // The length is counted in characters, not bytes: "AÇO" in UTF-8 takes 4 bytes but
            // counts as 3. For a pure ASCII line both are equal and the byte size is enough.
            linha[caracteres].SetAsInteger(
                static_cast<std::int64_t>(l.ascii ? texto.size() : rtl::Utf8Length(texto)));
            if (numeroPedido >= 0) {
                if (pedido)
                    linha[numeroPedido].SetAsFloat(*pedido);
                else
                    linha[numeroPedido].SetValue(rtl::Variant::Null());
            }
        }
        // Sends the rows still waiting in the batch. The check reads the table, so without this it
        // would miss the last lines.
        temporaria.Flush();
        // Unlike the undo block, neither this block nor the import block has a COMMIT of its own;
        // the commit comes at the end, once both have passed.
        Executa({"BEGIN", "  VELTA_VEN.PKG_ROMANEIO.VALIDA_LINHAS_REMESSA(:P_SEQUENCIAL_ROMANEIO);",
                 "END;"},
                {{"P_SEQUENCIAL_ROMANEIO", romaneio}});

        // 4.6 Mandatory inconsistencies keep the load as it was.
        EstadoRetornoArmazem();
        if (!Q_InconsistenciasObrigatorias.IsEmpty()) {
            Informacao("O Arquivo possui inconsistências. Por favor, verifique! ");
            B_Detalhes.SetEnabled(false);
        } else {
            Executa(
                {"BEGIN", "  VELTA_VEN.PKG_ROMANEIO.IMPORTACAO_REMESSA(:P_SEQUENCIAL_ROMANEIO);",
                 "END;"},
                {{"P_SEQUENCIAL_ROMANEIO", romaneio}});
            // Replaces the state set from the full list: a load whose inconsistencies are all
            // optional is imported, and its boxes can be opened.
            B_Detalhes.SetEnabled(true);
        }
        B_importar.SetCaption("Desfazer &Importar");
        Ativo(DBEditNotaRetorno, SpeedButton1, false);
        // 4.7
        if (banco.InTransaction())
            banco.Commit();
    } catch (...) {
        // The test covers a failure that has already ended the transaction, where there is nothing
        // left to roll back.
        if (banco.InTransaction())
            banco.Rollback();
        // What the database holds after the rollback.
        EstadoRetornoArmazem();
        db::Query& r = Romaneio();
        // Puts the load back in editing when the failure finds it outside Edit and Insert; a load
        // already in one of those states is left alone.
        if (r.State() != db::DatasetState::Edit && r.State() != db::DatasetState::Insert)
            r.Edit();
        // Passing the error on also keeps the success message from showing and makes
        // B_importarClick skip the refresh of the items.
        throw;
    }
    // The inconsistency lists were read after the check and nothing since
    // writes them: no reading again.
    Informacao("Arquivo Importado com Sucesso! ");
}

void TF_Faturamento_Detalhe_Romaneio::SpeedButton1Click(Component* Sender) {
    (void)Sender;
    if (DBEditNotaRetorno.Enabled() && DBEditNotaRetorno.CanFocus())
        DBEditNotaRetorno.SetFocus();
    if (F_PesquisaGlobal5 == nullptr)
        return;
    db::Query& r = Romaneio();
    // Offers the notes of the suppliers that share their entity with the load's warehouse. Notes
    // already tied to a load are left out, and that includes the note saved on this very load.
    const std::string sql =
        "SELECT /*PRG#4407*/ NE.NOTA_ENTRADA \"Numero Nota\", NE.SEQUENCIAL_NOTA_ENTRADA "
        "\"Chave\",\n"
        "       NE.DATA_EMISSAO \"Data Emissão\"\n"
        "  FROM VELTA_MAT.NOTA_ENTRADA NE\n"
        " WHERE NE.CODIGO_FORNECEDOR IN\n"
        "       (SELECT F.CODIGO_FORNECEDOR FROM VELTA_MAT.FORNECEDOR F\n"
        "          JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE\n"
        "          JOIN VELTA_VEN.ARMAZEM_EXPORTACAO A ON A.ID_ENTIDADE = E.ID_ENTIDADE\n"
        "          JOIN VELTA_VEN.ROMANEIO R ON R.ID_ARMAZEM_EXPORTACAO = A.ID_ARMAZEM_EXPORTACAO\n"
        "         WHERE R.SEQUENCIAL_ROMANEIO = :ROMANEIO)\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.ROMANEIO X\n"
        "                    WHERE X.SEQUENCIAL_NOTA_ENTRADA = NE.SEQUENCIAL_NOTA_ENTRADA)";
    db::Params parametros;
    parametros.CreateParam("ROMANEIO").SetValue(r.FieldByName("SEQUENCIAL_ROMANEIO").Value());
    const rtl::Variant nota =
        F_PesquisaGlobal5->Open(sql, 2, 1, 1, pgStyle::pgWordSearch, "", parametros);
    // Nothing chosen: the note the load already has is kept.
    if (nota.IsNullOrEmpty())
        return;
    Atribui(r, "SEQUENCIAL_NOTA_ENTRADA", nota);
    // The value was set in the dataset and not by leaving the edit, so the exit handler is called
    // by hand to bring the note's number and date along.
    DBEditNotaRetornoExit(&DBEditNotaRetorno);
}

// Looks up the note by its key and copies its number and issue date into the load, so the two stay
// in step with the key. Both are written again each time, even if the note has not changed.
void TF_Faturamento_Detalhe_Romaneio::DBEditNotaRetornoExit(Component* Sender) {
    (void)Sender;
    db::Query& r = Romaneio();
    const rtl::Variant nota = r.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    Atribui(r, "NOTA_ENTRADA",
            RetornaValorCampo("VELTA_MAT.NOTA_ENTRADA", "NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA",
                              "", nota));
    Atribui(r, "DATA_EMISSAO",
            RetornaValorCampo("VELTA_MAT.NOTA_ENTRADA", "DATA_EMISSAO", "SEQUENCIAL_NOTA_ENTRADA",
                              "", nota));
}

void TF_Faturamento_Detalhe_Romaneio::B_DetalhesClick(Component* Sender) {
    (void)Sender;
    // The form goes into the shared pointer and exists only during this call; a new one is made
    // for each click.
    F_Faturamento_Detalhe_Romaneio_Remessa = Create<TF_Faturamento_Detalhe_Romaneio_Remessa>(this);
    struct Libera {
        // Runs on leaving the method, also when Abre or ShowModal throws, so the form is freed and
        // the pointer does not stay on a dead object.
        ~Libera() {
            if (F_Faturamento_Detalhe_Romaneio_Remessa != nullptr) {
                Free(F_Faturamento_Detalhe_Romaneio_Remessa);
                F_Faturamento_Detalhe_Romaneio_Remessa = nullptr;
            }
        }
    } libera;
    // The boxes are read before the form is shown, because its FormShow expands the groups of the
    // rows already there. ShowModal returns only when the form is closed, so it is not freed while
    // in use.
    F_Faturamento_Detalhe_Romaneio_Remessa->Abre(
        Romaneio().FieldByName("SEQUENCIAL_ROMANEIO").Value());
    F_Faturamento_Detalhe_Romaneio_Remessa->ShowModal();
}
