// A batch's texts prepared on a thread while the next ones are built: the
// texts prepared one by one give the batch prepared at once; a text that
// cannot be prepared on its own sends the whole batch through at once.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "edoc/common/PreparoDoLote.h"

namespace {

// A stand-in for the kit: every line "x" of its text becomes "[x]", the
// lines joined by a line break; a line "falha" fails the whole text.
struct KitDeTeste {
    std::mutex mutex;
    std::vector<std::string> entradas;
    std::vector<std::thread::id> threads;

    std::string operator()(const std::string& texto) {
        {
            std::lock_guard<std::mutex> trava(mutex);
            entradas.push_back(texto);
            threads.push_back(std::this_thread::get_id());
        }
        std::string saida;
        std::size_t inicio = 0;
        while (inicio < texto.size()) {
            std::size_t fim = texto.find('\n', inicio);
            if (fim == std::string::npos)
                fim = texto.size();
            const std::string linha = texto.substr(inicio, fim - inicio);
            if (linha == "falha")
                throw std::runtime_error("linha recusada no texto " + texto);
            if (!saida.empty())
                saida += '\n';
            saida += "[" + linha + "]";
            inicio = fim + 1;
        }
        return saida;
    }
};

struct Caso {
    const char* nome;
    std::vector<std::string> textos;
    std::string esperado;  // "" when the batch fails
    bool loteInteiro;      // the whole batch prepared at once on the caller's thread
};

}  // namespace

TEST(PreparoDoLote, TheTextsPreparedOneByOneAreTheBatchPreparedAtOnce) {
    const Caso casos[] = {
        {"each text on the thread", {"a\n", "b\nc\n", "d\n"}, "[a]\n[b]\n[c]\n[d]", false},
        {"one text", {"a\n"}, "[a]", false},
        {"a text without its line end", {"a\n", "b", "c\n"}, "[a]\n[bc]", true},
        {"an empty text", {"a\n", "", "b\n"}, "[a]\n[b]", true},
        {"a failing text", {"a\n", "falha\n", "b\n"}, "", true},
        {"no text", {}, "", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        KitDeTeste kit;
        std::string lote;
        std::string resultado;
        std::string falha;
        {
            PreparoDoLote preparo([&kit](const std::string& t) { return kit(t); });
            for (const std::string& t : caso.textos) {
                lote += t;
                preparo.Acrescentar(t);
            }
            try {
                resultado = preparo.Concluir(lote);
            } catch (const std::exception& e) {
                falha = e.what();
            }
        }
        EXPECT_EQ(resultado, caso.esperado);
        // A failure is the batch's own, raised as the kit raised it.
        if (caso.esperado.empty() && !caso.textos.empty()) {
            EXPECT_EQ(falha, "linha recusada no texto " + lote);
        }
        const bool inteiro = !kit.entradas.empty() && kit.entradas.back() == lote &&
                             kit.threads.back() == std::this_thread::get_id();
        EXPECT_EQ(inteiro, caso.loteInteiro);
        // On the thread: each text once, in order, never the caller's thread.
        const std::size_t noThread = kit.entradas.size() - (inteiro ? 1 : 0);
        for (std::size_t i = 0; i < noThread; ++i) {
            EXPECT_EQ(kit.entradas[i], caso.textos[i]);
            EXPECT_NE(kit.threads[i], std::this_thread::get_id());
        }
        if (!caso.loteInteiro) {
            EXPECT_EQ(noThread, caso.textos.size());
        }
    }
}

// A batch given up before it ends (its build failed) stops the thread after
// the text in hand and drops the rest.
TEST(PreparoDoLote, ABatchGivenUpStopsAfterTheTextInHand) {
    std::atomic<int> preparados{0};
    std::atomic<bool> comecou{false}, soltar{false};
    std::thread solta;
    {
        PreparoDoLote preparo([&](const std::string& t) {
            comecou = true;
            while (!soltar)
                std::this_thread::yield();
            ++preparados;
            return t;
        });
        for (int i = 0; i < 20; ++i)
            preparo.Acrescentar("t\n");
        while (!comecou)
            std::this_thread::yield();
        // The text in hand ends only once the batch has been given up.
        solta = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            soltar = true;
        });
    }
    solta.join();
    EXPECT_EQ(preparados.load(), 1);
}
