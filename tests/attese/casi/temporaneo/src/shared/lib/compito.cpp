// Awaits leggi(1) as a temporary within the same expression, then returns its value.
QCoro::Task<int> somma()
{
    const int a = co_await leggi(1);
    co_return a;
}
