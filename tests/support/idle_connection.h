#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace support {

// A plain TCP connection to a loopback port that sends nothing (a client that opens a
// connection and goes idle); -1 when it cannot connect. The caller closes it.
inline int OpenIdleConnection(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
    return socket;
  ::close(socket);
  return -1;
}

// Whether the peer has not closed the connection: nothing to read and no end of stream.
inline bool IsStillOpen(int socket) {
  char byte;
  return ::recv(socket, &byte, 1, MSG_DONTWAIT) < 0 && errno == EAGAIN;
}

}  // namespace support
