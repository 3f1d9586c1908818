#include "framework/documents/U_EditorTexto.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/office/OfficeDocument.h"
#include "platform/office/OfficeError.h"
#include "platform/office/Printers.h"
#include "platform/office/WordProcessor.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta::ui;
using velta::office::OpenDocument;
using velta::office::WordProcessor;

namespace {

constexpr const char* kAdvertencia = ".:: Advertência ::.";

void Aviso(const std::string& texto) {
    MessageBox(texto, kAdvertencia, MB_OK | MB_ICONWARNING);
}

// The NOME of the model's master query: not a lookup and without a master.
std::string NomeConsultaMestre(double idModelo) {
    velta::db::Params p;
    p.CreateParam("ID_MODELO_DOCUMENTO").SetAsFloat(idModelo);
    const auto row = velta::framework::FirstRow(
        "SELECT Q.NOME FROM VELTA.MODELO_DOCUMENTO_QUERY Q "
        "WHERE Q.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO AND NVL(Q.PESQUISA, 0) <> 1 "
        "AND NVL(Q.ID_QUERY_MASTER, 0) = 0 ORDER BY Q.ID_MODELO_DOCUMENTO_QUERY",
        p);
    return row ? velta::rtl::VarToStr(row->values.at(0)) : std::string();
}

// Every merge field of the model has a column in the master query.
void ConfereCampos(const std::string& caminho, const velta::db::Dataset& mestre,
                   const std::string& nomeMestre) {
    const velta::office::OfficeDocument modelo = velta::office::OfficeDocument::FromFile(caminho);
    for (const std::string& campo : modelo.MergeFields()) {
        const std::string coluna = campo.substr(2, campo.size() - 4);
        if (!mestre.FindField(coluna))
            throw ECampoMesclagem("O campo " + campo + " do modelo não existe na consulta " +
                                  nomeMestre + ". Por favor, verifique o cadastro do modelo.");
    }
}

}  // namespace

TEditorTexto::TEditorTexto() : DiretorioTemp(velta::os::TemporaryFolder()) {}

TEditorTexto::~TEditorTexto() {
    FecharEditores();
}

std::string TEditorTexto::DetectarEditorTexto() {
    if (velta::office::AutomationServerRegistered(velta::office::kWordApplication))
        return kEditorWord;
    if (velta::office::AutomationServerRegistered(velta::office::kOpenOfficeServiceManager))
        return kEditorOpenOffice;
    return kEditorNenhum;
}

void TEditorTexto::MensagemNenhumSoftware() {
    MessageBox(
        "Não existe nenhum Software necessário para visualizar o documento!\r"
        "Verifique a instalação do Microsoft Office ou OpenOffice",
        kAdvertencia, MB_OK | MB_ICONERROR);
}

bool TEditorTexto::IniciarWord() {
    FecharEditores();
    try {
        MSWord = std::make_unique<WordProcessor>(velta::office::kWordApplication);
        MSWord->SetVisible(false);
        return true;
    } catch (const velta::office::EOfficeError&) {
        Aviso(
            "Não foi possível iniciar o Microsoft Word.\r\n"
            "Verifique se este software está instalado!");
        return false;
    }
}

bool TEditorTexto::IniciarOpenOffice() {
    FecharEditores();
    try {
        OpenOffice = std::make_unique<WordProcessor>(velta::office::kOpenOfficeServiceManager);
        return true;
    } catch (const velta::office::EOfficeError&) {
        Aviso(
            "Não foi possível iniciar o OpenOffice.\r\n"
            "Verifique se este software está instalado!");
        return false;
    }
}

std::string TEditorTexto::CaminhoModelo(const std::string& nomeArquivo) const {
    // Only the file name counts: a name from the model row never leads out
    // of the temporary folder.
    std::string nome = velta::rtl::Trim(nomeArquivo);
    const std::size_t barra = nome.find_last_of("/\\");
    if (barra != std::string::npos)
        nome = nome.substr(barra + 1);
    if (nome.empty() || nome == "." || nome == "..")
        throw velta::rtl::Exception("O modelo não tem um nome de arquivo válido: \"" + nomeArquivo +
                                    "\".");
    return DiretorioTemp + nome;
}

void TEditorTexto::GravarModelo(const std::string& caminho, const std::string& bytes) {
    if (!velta::os::WriteNewFile(caminho, bytes))
        throw velta::rtl::Exception("Não foi possível gravar o modelo em " + caminho);
}

std::string TEditorTexto::EnderecoOpenOffice(const std::string& caminho) {
    std::string endereco = caminho;
    for (char& c : endereco)
        if (c == '\\')
            c = '/';
    return endereco.rfind('/', 0) == 0 ? "file://" + endereco : "file:///" + endereco;
}

velta::office::OpenDocument* TEditorTexto::Abrir(const std::string& caminho,
                                                 const std::string& tipo, int numero,
                                                 bool botaoImprime) {
    if (tipo == kEditorWord) {
        AbrirDocumentoWord(caminho, numero);
        return DocWord.at(static_cast<std::size_t>(numero));
    }
    AbrirDocumentoOpenOffice(caminho, numero, botaoImprime);
    return DocOpenOffice.at(static_cast<std::size_t>(numero));
}

void TEditorTexto::Substituir(OpenDocument& copia, const velta::db::Dataset& linha) {
    for (velta::db::Field* campo : linha.FieldList()) {
        const std::string texto = "<<" + velta::rtl::UpperCase(campo->FieldName()) + ">>";
        if (copia.Content().ReplaceAll(texto, campo->AsString()) > 0)
            copia.MarkChanged();
    }
}

void TEditorTexto::MesclarDocumento(
    const std::string& caminho, const std::string& tipo, bool botaoImprime, double idModelo,
    const std::function<velta::db::Dataset*(const std::string&)>& consulta) {
    const bool word = tipo == kEditorWord;
    const std::string nomeMestre = NomeConsultaMestre(idModelo);
    velta::db::Dataset* mestre = nomeMestre.empty() ? nullptr : consulta(nomeMestre);
    if (!mestre) {
        Abrir(caminho, tipo, 0, botaoImprime);
        return;
    }
    if (!mestre->Active())
        mestre->Open();
    ConfereCampos(caminho, *mestre, nomeMestre);
    (word ? DocWord : DocOpenOffice)
        .assign(static_cast<std::size_t>(mestre->RecordCount()), nullptr);
    int numero = 0;
    for (mestre->First(); !mestre->Eof(); mestre->Next(), ++numero) {
        OpenDocument* copia = Abrir(caminho, tipo, numero, botaoImprime);
        Substituir(*copia, *mestre);
        if (!word && !copia->Hidden())
            copia->Show();
    }
}

void TEditorTexto::MesclarUmDocumento(
    const std::string& caminho, const std::string& tipo, int numero, bool botaoImprime,
    double idModelo, const std::function<velta::db::Dataset*(const std::string&)>& consulta) {
    const std::string nomeMestre = NomeConsultaMestre(idModelo);
    velta::db::Dataset* mestre = nomeMestre.empty() ? nullptr : consulta(nomeMestre);
    if (mestre) {
        mestre->Close();
        mestre->Open();
        ConfereCampos(caminho, *mestre, nomeMestre);
    }
    OpenDocument* copia = Abrir(caminho, tipo, numero, botaoImprime);
    if (mestre && !mestre->IsEmpty()) {
        mestre->First();
        Substituir(*copia, *mestre);
    }
    if (tipo != kEditorWord && !copia->Hidden())
        copia->Show();
}

void TEditorTexto::AbrirDocumentoWord(const std::string& caminho, int numero) {
    if (numero > 0) {
        // The previous copy is kept under a name of its own, which leaves the
        // model file free for the next one.
        try {
            if (OpenDocument* anterior = DocWord.at(static_cast<std::size_t>(numero - 1)))
                anterior->SaveAs(anterior->FullName() + std::to_string(numero - 1) + ".doc");
        } catch (const std::exception&) {
        }
    }
    OpenDocument& copia = MSWord->Open(caminho);
    if (DocWord.size() <= static_cast<std::size_t>(numero))
        DocWord.resize(static_cast<std::size_t>(numero) + 1, nullptr);
    DocWord[static_cast<std::size_t>(numero)] = &copia;
}

void TEditorTexto::AbrirDocumentoOpenOffice(const std::string& caminho, int numero,
                                            bool botaoImprime) {
    OpenDocument& copia = OpenOffice->Open(EnderecoOpenOffice(caminho), botaoImprime);
    if (DocOpenOffice.size() <= static_cast<std::size_t>(numero))
        DocOpenOffice.resize(static_cast<std::size_t>(numero) + 1, nullptr);
    DocOpenOffice[static_cast<std::size_t>(numero)] = &copia;
}

void TEditorTexto::MostrarWord() {
    if (MSWord)
        MSWord->SetVisible(true);
}

void TEditorTexto::ImprimirDocumentos(const std::string& tipo, const std::string& impressora,
                                      int copias) {
    const std::size_t total = (tipo == kEditorWord ? DocWord : DocOpenOffice).size();
    for (std::size_t numero = 0; numero < total; ++numero)
        ImprimirDocumento(tipo, static_cast<int>(numero), impressora, copias);
}

void TEditorTexto::ImprimirDocumento(const std::string& tipo, int numero,
                                     const std::string& impressora, int copias) {
    const auto indice = static_cast<std::size_t>(numero);
    if (tipo == kEditorWord && MSWord) {
        if (indice >= DocWord.size() || !DocWord[indice])
            return;
        DocWord[indice]->PrintOut(impressora, copias);
        AguardarFilaImpressao();
        MSWord->Close(*DocWord[indice], true);
        DocWord[indice] = nullptr;
    } else if (tipo == kEditorOpenOffice && OpenOffice) {
        if (indice >= DocOpenOffice.size() || !DocOpenOffice[indice])
            return;
        try {
            DocOpenOffice[indice]->PrintOut(impressora, copias);
            AguardarFilaImpressao();
        } catch (const EFilaImpressao&) {
            throw;
        } catch (const std::exception&) {
            // A copy that cannot be printed is skipped.
        }
    }
}

void TEditorTexto::AguardarFilaImpressao() {
    using namespace std::chrono_literals;
    using Relogio = std::chrono::steady_clock;
    const Relogio::time_point limite = Relogio::now() + LimiteFilaImpressao;
    // Waits `intervalo` in short steps, the window answering between them;
    // false once the time limit has passed.
    const auto espera = [&limite](std::chrono::milliseconds intervalo) {
        const Relogio::time_point fim = std::min(Relogio::now() + intervalo, limite);
        while (Relogio::now() < fim) {
            App().ProcessMessages();
            std::this_thread::sleep_for(std::min<Relogio::duration>(50ms, fim - Relogio::now()));
        }
        return Relogio::now() < limite;
    };
    bool noPrazo = espera(500ms);
    while (TrabalhosNaFilaImpressao() >= 1) {
        if (!noPrazo) {
            const auto segundos =
                std::chrono::duration_cast<std::chrono::seconds>(LimiteFilaImpressao).count();
            throw EFilaImpressao("A fila de impressão da impressora " +
                                 velta::office::CurrentPrinter().Device() + " não esvaziou em " +
                                 std::to_string(segundos) +
                                 " segundo(s): a impressão foi interrompida. Verifique a "
                                 "impressora e a fila de impressão.");
        }
        noPrazo = espera(500ms);
    }
}

int TEditorTexto::TrabalhosNaFilaImpressao() {
    try {
        return velta::office::PrintJobCount(velta::office::CurrentPrinter().Device());
    } catch (const std::exception&) {
        return 0;
    }
}

void TEditorTexto::FecharEditores() {
    if (MSWord) {
        try {
            MSWord->Quit();
        } catch (const std::exception&) {
        }
        MSWord.reset();
    }
    DocWord.clear();
    if (OpenOffice) {
        for (OpenDocument*& copia : DocOpenOffice)
            if (copia) {
                try {
                    OpenOffice->Close(*copia, false);
                } catch (const std::exception&) {
                }
                copia = nullptr;
            }
        OpenOffice.reset();
    }
    DocOpenOffice.clear();
}

void MensagemFalhaModelo(const std::string& tipo) {
    Aviso(std::string(tipo == kEditorWord ? "Não foi possível acessar o modelo do Microsoft Word."
                                          : "Não foi possível acessar o modelo do OpenOffice.") +
          "\r\nVerifique se existe layout do modelo cadastrado ou se o mesmo não está sendo "
          "visualizado!");
}
