// `co_await f()` in a comment is not code.
QCoro::Task<int> somma()
{
    auto lettura = leggi(); // co_await leggi() would not be safe
    const int a = co_await lettura;
    co_return a + co_await this->m_altro;
}
